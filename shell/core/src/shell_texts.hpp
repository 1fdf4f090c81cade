// The shell's own texts, as the page and standard error see them.
#pragma once

#include <string>
#include <string_view>

namespace hearth::texts {

inline constexpr std::string_view plugin_prefix = "plugin:";

// The command name is quoted as given; these return owned strings because they build text, while
// fixed messages are string_view constants.
inline std::string not_allowed_by_acl(std::string_view command) {
    return "Command " + std::string(command) + " not allowed by ACL";
}
inline std::string command_not_found(std::string_view command) {
    return "Command " + std::string(command) + " not found";
}
inline std::string plugin_not_found(std::string_view plugin) { return "plugin " + std::string(plugin) + " not found"; }

// Example: invalid_args("open", "path", "expected a string") gives "invalid args `path` for
// command `open`: expected a string".
inline std::string invalid_args(std::string_view command, std::string_view key, std::string_view reason) {
    return "invalid args `" + std::string(key) + "` for command `" + std::string(command) + "`: " + std::string(reason);
}
inline std::string missing_required_key(std::string_view command, std::string_view key) {
    return "command " + std::string(command) + " missing required key " + std::string(key);
}
inline std::string bytes_payload(std::string_view command, std::string_view key) {
    return "command " + std::string(command) + " expected a value for key " + std::string(key) +
           " but the IPC call used a bytes payload";
}

// The two dropped-call messages name only the command, never the key or origin that was sent.
inline std::string wrong_invoke_key(std::string_view command) {
    return "hearth: dropped a call to `" + std::string(command) + "`: its invoke key is wrong";
}
inline std::string wrong_origin(std::string_view command) {
    return "hearth: dropped a call to `" + std::string(command) + "`: it does not come from the app origin";
}
inline constexpr std::string_view invalid_json_body = "the call's body is not valid JSON";
inline constexpr std::string_view json_body_too_large = "the call's JSON body is too large (more than 16 MiB)";
inline constexpr std::string_view bytes_type = "application/octet-stream";
// run_shell puts this before a failure message, which follows the ": " directly.
inline constexpr std::string_view setup_failed = "Failed to setup app: ";
// build_shell returns this when the builder has no backend.
inline constexpr std::string_view no_platform_backend = "no platform backend is available";
// build_shell reports these when two plugins share a name or one's initialize fails, with the
// failure message after the colon.
inline std::string duplicate_plugin(std::string_view name) {
    return "plugin " + std::string(name) + " is registered twice";
}
inline std::string plugin_init_failed(std::string_view name, std::string_view reason) {
    return "plugin " + std::string(name) + " failed to initialize: " + std::string(reason);
}

}  // namespace hearth::texts
