// Applies a window definition to a GTK window and its web view: what GTK can honour is set; the
// rest of the record is kept by the caller and has no effect here.
#pragma once

#include <string>

#include <webkit2/webkit2.h>

#include "../src/rendering_policy.hpp"
#include "hearth/app_context.hpp"
#include "hearth/window_definition.hpp"

namespace hearth::gtk {

// The address a definition's page loads from: a path inside the app origin, or its own address.
std::string page_address(const window_url& url);

void apply_window_settings(GtkWindow* window, const window_definition& definition);
void apply_window_icon(GtkWindow* window, const window_icon& icon);
void apply_web_view_settings(WebKitWebView* view, const window_definition& definition);
// Without compositing where the machine renders in software; the web view's default otherwise.
void apply_rendering_policy(WebKitWebView* view, rendering_policy policy);
// Shows (or keeps hidden) the window in the state the definition asks for.
void present_window(GtkWindow* window, const window_definition& definition);

}  // namespace hearth::gtk
