// Finds and loads the WebKitGTK module; it fails to load when the WebKitGTK runtime is missing.
#pragma once

#include <memory>

#include "hearth/gtk_backend.hpp"
#include "webview_module.hpp"

namespace hearth::gtk {

// The web-view module, or null when the module or the runtime it needs cannot be loaded.
std::unique_ptr<webview_module> load_webview_module(const backend_options& options);

}  // namespace hearth::gtk
