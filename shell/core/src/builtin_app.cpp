#include "builtin_plugins.hpp"
#include "hearth/shell.hpp"
#include "table_plugin.hpp"

namespace hearth {

namespace {

// A command that answers one value of the application's identity.
template <class Function>
table_plugin::command_function identity(Function value_of) {
    return [value_of](plugin_host& host, command_call& call) { answer_ok(call, value_of(host.context())); };
}

}  // namespace

std::unique_ptr<shell_plugin> make_app_plugin() {
    return std::make_unique<table_plugin>(
        "app", table_plugin::function_table{
                   {"name", identity([](const app_context& c) { return c.config.product_name; })},
                   {"version", identity([](const app_context& c) { return c.config.app_version; })},
                   {"identifier", identity([](const app_context& c) { return c.config.app_identifier; })},
                   {std::string(shell_name) + "_version",
                    identity([](const app_context&) { return std::string(shell_version); })},
                   // The program runs from a build, not from an installer's bundle.
                   {"bundle_type", identity([](const app_context&) { return json(nullptr); })},
               });
}

}  // namespace hearth
