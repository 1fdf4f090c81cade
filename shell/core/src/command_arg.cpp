/*
 * Reads named arguments out of a command call's JSON object. Every way a value can be absent or of
 * the wrong kind becomes an error text naming the command and key.
 */
#include "hearth/command_call.hpp"
#include "shell_texts.hpp"

namespace hearth {

result<json> read_command_value(const command_call& call, std::string_view command, std::string_view key) {
    // A raw byte payload has no keys, so any key lookup on it fails.
    if (std::holds_alternative<bytes>(call.arguments))
        return error{texts::invalid_args(command, key, texts::bytes_payload(command, key))};
    const json& arguments = std::get<json>(call.arguments);
    // find is called only on an object; a JSON array or scalar counts as missing the key.
    auto found = arguments.is_object() ? arguments.find(key) : arguments.end();
    if (!arguments.is_object() || found == arguments.end())
        return error{texts::invalid_args(command, key, texts::missing_required_key(command, key))};
    return *found;
}

result<std::string> read_command_arg(const command_call& call, std::string_view command, std::string_view key) {
    auto value = read_command_value(call, command, key);
    if (!value) return value.failure();
    try {
        // A present value of another JSON type makes get throw, and the library's message becomes
        // the error.
        return value.value().get<std::string>();
    } catch (const json::exception& mismatch) {
        return error{texts::invalid_args(command, key, mismatch.what())};
    }
}

}  // namespace hearth
