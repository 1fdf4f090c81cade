// Window queries answered from the window's definition: the flags no command can change.
#include "builtin_args.hpp"
#include "builtin_plugins.hpp"
#include "hearth/app_context.hpp"
#include "table_plugin.hpp"

namespace hearth {

namespace {

inline constexpr std::string_view window_not_found = "window not found";

// A linear search over the configured definitions. The first one whose label matches wins, and
// nullptr means none matched.
const window_definition* find_window(const app_context& context, std::string_view label) {
    for (const auto& window : context.config.window_definitions)
        if (window.label == label) return &window;
    return nullptr;
}

// A query on the window named by `label`, or on the calling window when none is named.
template <class Function>
table_plugin::command_function query(std::string_view command, Function answer_for) {
    // The command name is copied into a string because the returned function outlives the
    // string_view it was given.
    return [command = std::string(command), answer_for](plugin_host& host, command_call& call) {
        auto label = read_optional_as<std::string>(call, command, "label");
        if (!label) return answer_error(call, label.failure().message);
        // An absent "label" falls back to the calling window's own label. A failed read has
        // already been answered with its message above.
        const window_definition* window = find_window(host.context(), label.value().value_or(call.window_label));
        if (!window) return answer_error(call, window_not_found);
        answer_ok(call, answer_for(*window));
    };
}

}  // namespace

// Every query answers from the configured definition, not from the live window, so "is_resizable"
// reports the resizable flag as configured. "is_enabled" answers true for any window that is
// found.
std::unique_ptr<shell_plugin> make_window_plugin() {
    using w = const window_definition&;
    return std::make_unique<table_plugin>(
        "window", table_plugin::function_table{
                      {"title", query("title", [](w d) { return d.title; })},
                      {"is_resizable", query("is_resizable", [](w d) { return d.resizable; })},
                      {"is_maximizable", query("is_maximizable", [](w d) { return d.maximizable; })},
                      {"is_minimizable", query("is_minimizable", [](w d) { return d.minimizable; })},
                      {"is_closable", query("is_closable", [](w d) { return d.closable; })},
                      {"is_decorated", query("is_decorated", [](w d) { return d.decorations; })},
                      {"is_always_on_top", query("is_always_on_top", [](w d) { return d.always_on_top; })},
                      {"is_enabled", query("is_enabled", [](w) { return true; })},
                  });
}

}  // namespace hearth
