// The signals that ask a desktop program to end (SIGTERM, SIGINT, and SIGHUP at a session's
// logout) end it through its normal exit, so what it removes at exit is removed.
#pragma once

#include <functional>

namespace hearth::gtk {

// From now on each of the three runs `quit` on the main loop instead of killing the process.
void quit_on_termination_signals(std::function<void()> quit);

}  // namespace hearth::gtk
