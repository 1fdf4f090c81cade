// The built-in "resources" extension: the shell keeps no resources a page could hold, so its one
// command refuses every id.
#include "builtin_args.hpp"
#include "builtin_plugins.hpp"
#include "table_plugin.hpp"

namespace hearth {

namespace {

void close_resource(plugin_host&, command_call& call) {
    auto id = read_command_value(call, "close", "rid");
    if (!id) return answer_error(call, id.failure().message);
    answer_error(call, "resource id " + id.value().dump() + " is invalid");
}

}  // namespace

std::unique_ptr<shell_plugin> make_resources_plugin() {
    return std::make_unique<table_plugin>("resources", table_plugin::function_table{{"close", close_resource}});
}

}  // namespace hearth
