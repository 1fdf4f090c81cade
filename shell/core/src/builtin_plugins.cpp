#include "builtin_plugins.hpp"

namespace hearth {

std::vector<std::unique_ptr<shell_plugin>> make_builtin_plugins() {
    using maker = std::unique_ptr<shell_plugin> (*)();
    static constexpr maker in_order[] = {
        make_path_plugin,      make_event_plugin, make_window_plugin, make_webview_plugin,      make_app_plugin,
        make_resources_plugin, make_image_plugin, make_menu_plugin,   make_data_channel_plugin,
    };
    std::vector<std::unique_ptr<shell_plugin>> plugins;
    for (maker make : in_order) plugins.push_back(make());
    return plugins;
}

}  // namespace hearth
