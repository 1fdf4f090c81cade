// The shell's own extensions.
#pragma once

#include <memory>
#include <vector>

#include "hearth/plugin.hpp"

namespace hearth {

std::unique_ptr<shell_plugin> make_path_plugin();
std::unique_ptr<shell_plugin> make_event_plugin();
std::unique_ptr<shell_plugin> make_window_plugin();
std::unique_ptr<shell_plugin> make_webview_plugin();
std::unique_ptr<shell_plugin> make_app_plugin();
std::unique_ptr<shell_plugin> make_resources_plugin();
std::unique_ptr<shell_plugin> make_image_plugin();
std::unique_ptr<shell_plugin> make_menu_plugin();
std::unique_ptr<shell_plugin> make_data_channel_plugin();

// In the order build_shell adds them after the registered plugins.
std::vector<std::unique_ptr<shell_plugin>> make_builtin_plugins();

}  // namespace hearth
