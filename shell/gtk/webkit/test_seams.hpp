// What the test variant's module adds: WebDriver automation and the start-up marks for the
// benchmarks ("page loaded", "first bridge answer"). The shipped module links no_test_seams.cpp,
// where each does nothing; the test variant's links test_seams.cpp.
#pragma once

#include <functional>

#include <webkit2/webkit2.h>

#include "../src/webview_module.hpp"

namespace hearth::gtk::test_seams {

// The views an automation session drives: the main window's first, then new windows.
struct automation_views {
    std::function<WebKitWebView*()> main;  // null once the main window is gone
    std::function<WebKitWebView*(const window_definition&)> open;
};

// Once the web context is made.
void context_made(WebKitWebContext* context, const module_options& options, automation_views views);
// For each new web view's "is-controlled-by-automation".
bool automated();
// Once the main window's view is made, before it loads.
void main_view_made(WebKitWebView* view);
// Whenever a bridge call is answered.
void call_answered();

}  // namespace hearth::gtk::test_seams
