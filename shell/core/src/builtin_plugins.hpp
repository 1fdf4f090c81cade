// The shell's own extensions.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "hearth/plugin.hpp"

namespace hearth {

std::unique_ptr<shell_plugin> make_path_plugin();
std::unique_ptr<shell_plugin> make_window_plugin();
std::unique_ptr<shell_plugin> make_webview_plugin();
std::unique_ptr<shell_plugin> make_app_plugin();
std::unique_ptr<shell_plugin> make_resources_plugin();
std::unique_ptr<shell_plugin> make_data_channel_plugin();
// An extension that offers no command on this platform ("event", "image", "menu"): the dispatcher
// answers each of its calls "Command NAME not found".
std::unique_ptr<shell_plugin> make_commandless_plugin(std::string_view name);

// In the order build_shell adds them after the registered plugins.
std::vector<std::unique_ptr<shell_plugin>> make_builtin_plugins();

}  // namespace hearth
