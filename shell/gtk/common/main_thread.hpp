// Runs work on the thread of the GTK main loop, from any thread. Header-only: the backend and the
// WebKitGTK module it loads share this one helper.
#pragma once

#include <glib.h>

#include <functional>

namespace hearth::gtk {

// Always queued to the main loop, also when called on its thread: the task never runs inside its
// caller (a scheme handler, a dialog's callback), and tasks run in the order they were posted.
inline void run_on_main_thread(std::function<void()> task) {
    g_idle_add_full(
        G_PRIORITY_DEFAULT,
        [](gpointer data) -> gboolean {
            (*static_cast<std::function<void()>*>(data))();
            return G_SOURCE_REMOVE;
        },
        new std::function<void()>(std::move(task)),
        [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

}  // namespace hearth::gtk
