// The error dialog shown when the web view runtime cannot be found.
#pragma once

#include <gtk/gtk.h>

namespace hearth::gtk {

// The dialog, not yet shown: titled "Error", error icon, one OK button, a link to the runtime.
GtkWidget* make_missing_runtime_dialog();

// Shows the dialog and returns when it is closed.
void show_missing_runtime_dialog();

}  // namespace hearth::gtk
