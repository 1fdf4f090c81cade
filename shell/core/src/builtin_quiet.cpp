// Built-in extensions with little or nothing to offer on this platform: every command they do not
// list is answered "Command NAME not found" by the dispatcher.
#include "builtin_args.hpp"
#include "builtin_plugins.hpp"
#include "table_plugin.hpp"

namespace hearth {

namespace {

// The shell keeps no resources a page could hold, so no id names one.
void close_resource(plugin_host&, command_call& call) {
    auto id = read_command_value(call, "close", "rid");
    if (!id) return answer_error(call, id.failure().message);
    answer_error(call, "resource id " + id.value().dump() + " is invalid");
}

}  // namespace

std::unique_ptr<shell_plugin> make_event_plugin() {
    return std::make_unique<table_plugin>("event", table_plugin::function_table{});
}
std::unique_ptr<shell_plugin> make_image_plugin() {
    return std::make_unique<table_plugin>("image", table_plugin::function_table{});
}
std::unique_ptr<shell_plugin> make_menu_plugin() {
    return std::make_unique<table_plugin>("menu", table_plugin::function_table{});
}

std::unique_ptr<shell_plugin> make_resources_plugin() {
    return std::make_unique<table_plugin>("resources", table_plugin::function_table{{"close", close_resource}});
}

}  // namespace hearth
