#include "quit_on_signals.hpp"

#include <glib-unix.h>
#include <signal.h>

namespace hearth::gtk {

void quit_on_termination_signals(std::function<void()> quit) {
    // Kept for the life of the process, as the sources are.
    auto* kept = new std::function<void()>(std::move(quit));
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        g_unix_signal_add(
            signal,
            [](gpointer data) -> gboolean {
                (*static_cast<std::function<void()>*>(data))();
                return G_SOURCE_CONTINUE;
            },
            kept);
    }
}

}  // namespace hearth::gtk
