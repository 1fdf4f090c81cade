// Finds and loads the WebKitGTK module; it fails to load when the WebKitGTK runtime is missing.
#pragma once

#include <memory>

#include "webview_module.hpp"

namespace hearth::gtk {

// The module's runtime, or null when the module or the runtime it needs cannot be loaded.
std::unique_ptr<webview_runtime> load_webview_runtime();

}  // namespace hearth::gtk
