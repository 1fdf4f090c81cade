// The input-order gate (input_gate.hpp) between the display and each web view: every key and
// pointer event meant for a view passes its gate before GTK handles it, and a script in a script
// world of its own, out of reach of the page's scripts, reports each such event the page has seen.
#pragma once

#include <webkit2/webkit2.h>

namespace hearth::gtk {

// Once, after GTK is set up and before the first view: from then on GTK gets its events through the gates.
void start_input_order();

// For each view, before it loads. `content` is the view's own content manager (not shared with
// another view), as the page's reports carry no view of their own.
void keep_input_order(WebKitWebView* view, GtkWidget* window, WebKitUserContentManager* content);

}  // namespace hearth::gtk
