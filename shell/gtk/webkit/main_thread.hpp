// Runs work on the thread of the GTK main loop, from any thread.
#pragma once

#include <functional>

namespace hearth::gtk {

// Runs at once when called on the main loop's thread, otherwise queued to it.
void run_on_main_thread(std::function<void()> task);

}  // namespace hearth::gtk
