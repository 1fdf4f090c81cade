// Web-view windows the page asks for: its options read as a window definition, opened by the backend.
#include "builtin_args.hpp"
#include "builtin_plugins.hpp"
#include "hearth/backend.hpp"
#include "hearth/window_definition.hpp"
#include "table_plugin.hpp"

namespace hearth {

namespace {

// Reads the "options" argument and turns it into a window definition; either failure answers at
// once with its message. Otherwise the call is answered only when the platform reports whether the
// window opened.
void create_webview_window(plugin_host& host, command_call& call) {
    auto options = read_command_value(call, "create_webview_window", "options");
    if (!options) return answer_error(call, options.failure().message);
    auto definition = read_window_definition(options.value());
    if (!definition) return answer_error(call, definition.failure().message);

    // The call moves into shared ownership so the completion callback can still answer it after
    // this function has returned.
    auto pending = std::make_shared<command_call>(std::move(call));
    host.platform().create_window(std::move(definition.value()), [pending](const result<void>& opened) {
        if (opened) answer_ok(*pending, nullptr);
        else answer_error(*pending, opened.failure().message);
    });
}

}  // namespace

std::unique_ptr<shell_plugin> make_webview_plugin() {
    return std::make_unique<table_plugin>(
        "webview", table_plugin::function_table{{"create_webview_window", create_webview_window}});
}

}  // namespace hearth
