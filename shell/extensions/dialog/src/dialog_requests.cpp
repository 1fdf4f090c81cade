/*
 * Turns a command_call's JSON arguments into the request structs the save, open and message
 * dialogs take. An absent or null value falls back to its default, and a value of the wrong JSON
 * type becomes an error in the form "invalid args `key` for command `name`: reason". Save and open
 * read their fields from an optional `options` object; message requests read message, title and
 * kind from the arguments themselves.
 */
#include "dialog_requests.hpp"

#include <array>
#include <utility>

namespace hearth {
namespace {

// E.g. invalid("open", "options.title", "type must be string") gives "invalid args `options.title`
// for command `open`: type must be string".
std::string invalid(std::string_view command, std::string_view key, std::string_view reason) {
    return "invalid args `" + std::string(key) + "` for command `" + std::string(command) + "`: " + std::string(reason);
}

constexpr std::array<std::pair<std::string_view, message_kind>, 3> message_kinds = {{
    {"info", message_kind::info},
    {"warning", message_kind::warning},
    {"error", message_kind::error},
}};

// The `options` object, or an empty one when the page sent none.
result<json> options_of(const command_call& call, std::string_view command) {
    // A call carrying raw bytes has no JSON options and is refused.
    if (std::holds_alternative<bytes>(call.arguments)) {
        return error{invalid(command, "options", "the call carried a bytes payload")};
    }
    const json& arguments = std::get<json>(call.arguments);
    // Arguments that are not an object, or that have no options or a null one, give an empty
    // object, so every field takes its default.
    if (!arguments.is_object() || !arguments.contains("options") || arguments["options"].is_null()) {
        return json::object();
    }
    if (!arguments["options"].is_object()) return error{invalid(command, "options", "expected an object")};
    return arguments["options"];
}

// An absent or null member gives the fallback. A wrong type gives the json library's exception
// text as the reason, reported under "options." plus the key.
template <class T>
result<T> optional_member(const json& object, std::string_view command, const char* key, T fallback) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return fallback;
    try {
        return found->get<T>();
    } catch (const json::exception& mismatch) {
        return error{invalid(command, std::string("options.") + key, mismatch.what())};
    }
}

// Absent or null filters give an empty list. Every item must be an object, and its name and
// extensions each default to empty.
result<std::vector<dialog_filter>> read_filters(const json& options, std::string_view command) {
    std::vector<dialog_filter> filters;
    const auto found = options.find("filters");
    if (found == options.end() || found->is_null()) return filters;
    if (!found->is_array()) return error{invalid(command, "options.filters", "expected an array")};
    for (const auto& item : *found) {
        if (!item.is_object()) return error{invalid(command, "options.filters", "expected {name, extensions}")};
        auto name = optional_member<std::string>(item, command, "name", {});
        auto extensions = optional_member<std::vector<std::string>>(item, command, "extensions", {});
        // Both members are read before either is checked; when both fail, the name's error is
        // reported.
        if (!name) return name.failure();
        if (!extensions) return extensions.failure();
        filters.push_back({std::move(name).value(), std::move(extensions).value()});
    }
    return filters;
}

}  // namespace

result<save_dialog_request> read_save_request(const command_call& call) {
    constexpr std::string_view command = "save";
    auto options = options_of(call, command);
    if (!options) return options.failure();
    auto title = optional_member<std::string>(options.value(), command, "title", {});
    auto default_path = optional_member<std::string>(options.value(), command, "defaultPath", {});
    auto filters = read_filters(options.value(), command);
    // All three fields are read first, then checked in order, so the first failing one of title,
    // defaultPath and filters is reported.
    if (!title) return title.failure();
    if (!default_path) return default_path.failure();
    if (!filters) return filters.failure();
    return save_dialog_request{std::move(title).value(), std::move(default_path).value(), std::move(filters).value()};
}

// Each field is checked right after it is read, in the same order as in save.
result<open_request> read_open_request(const command_call& call) {
    constexpr std::string_view command = "open";
    auto options = options_of(call, command);
    if (!options) return options.failure();
    const json& o = options.value();
    auto title = optional_member<std::string>(o, command, "title", {});
    if (!title) return title.failure();
    auto default_path = optional_member<std::string>(o, command, "defaultPath", {});
    if (!default_path) return default_path.failure();
    auto filters = read_filters(o, command);
    if (!filters) return filters.failure();
    auto directory = optional_member<bool>(o, command, "directory", false);
    if (!directory) return directory.failure();
    auto multiple = optional_member<bool>(o, command, "multiple", false);
    if (!multiple) return multiple.failure();
    auto recursive = optional_member<bool>(o, command, "recursive", false);
    if (!recursive) return recursive.failure();
    // recursive stays outside the dialog part; the plugin uses it only when admitting picked
    // directories to the fs scope.
    open_request request;
    request.dialog = {std::move(title).value(), std::move(default_path).value(), std::move(filters).value(),
                      directory.value(), multiple.value()};
    request.recursive = recursive.value();
    return request;
}

result<message_dialog_request> read_message_request(const command_call& call, std::string_view command,
                                                    message_buttons buttons, std::string_view default_title) {
    // message is required, and its failure is returned before anything else is read.
    auto message = read_command_arg(call, command, "message");
    if (!message) return message.failure();
    const json& arguments = std::get<json>(call.arguments);
    // title and kind come from the top-level arguments; title falls back to the default title
    // passed in.
    auto title = optional_member<std::string>(arguments, command, "title", std::string(default_title));
    auto kind = optional_member<std::string>(arguments, command, "kind", "info");
    if (!title) return title.failure();
    if (!kind) return kind.failure();
    // kind starts as info and the loop replaces it with the exactly matching name. "warning" gives
    // message_kind::warning, while "Warning" or "fatal" matches nothing and is refused as an
    // unknown message kind.
    message_dialog_request request{std::move(title).value(), std::move(message).value(), message_kind::info, buttons};
    bool known = false;
    for (const auto& [name, value] : message_kinds) {
        if (name == kind.value()) request.kind = value, known = true;
    }
    if (!known) return error{invalid(command, "kind", "unknown message kind `" + kind.value() + "`")};
    return request;
}

}  // namespace hearth
