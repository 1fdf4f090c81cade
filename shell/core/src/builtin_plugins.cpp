/*
 * Builds the list of built-in extensions in a fixed order; three of them are command tables with
 * no entries.
 */
#include "builtin_plugins.hpp"

#include "table_plugin.hpp"

namespace hearth {

std::unique_ptr<shell_plugin> make_commandless_plugin(std::string_view name) {
    return std::make_unique<table_plugin>(std::string(name), table_plugin::function_table{});
}

std::vector<std::unique_ptr<shell_plugin>> make_builtin_plugins() {
    std::vector<std::unique_ptr<shell_plugin>> plugins;
    // Each factory is called afresh, so every call returns new, separately owned extension
    // objects.
    plugins.push_back(make_path_plugin());
    plugins.push_back(make_commandless_plugin("event"));
    plugins.push_back(make_window_plugin());
    plugins.push_back(make_webview_plugin());
    plugins.push_back(make_app_plugin());
    plugins.push_back(make_resources_plugin());
    plugins.push_back(make_commandless_plugin("image"));
    plugins.push_back(make_commandless_plugin("menu"));
    plugins.push_back(make_data_channel_plugin());
    return plugins;
}

}  // namespace hearth
