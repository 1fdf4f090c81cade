// Finds and loads the WebKitGTK module; it fails to load when the WebKitGTK runtime is missing.
#pragma once

#include <memory>

#include "webview_module.hpp"

namespace hearth::gtk {

// The web-view module, or null when the module or the runtime it needs cannot be loaded. With the
// test seams, HEARTH_TEST_WEBVIEW_MODULE names the one file to try.
std::unique_ptr<webview_module> load_webview_module(bool test_seams);

}  // namespace hearth::gtk
