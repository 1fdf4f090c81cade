// read_command_arg and read_command_value over any body: "<key>\n<command>\n<body>", where a body
// that parses as JSON is sent as JSON arguments and any other as a raw byte body.
#include <string>

#include "fuzz_check.hpp"
#include "fuzz_input.hpp"
#include "hearth/command_call.hpp"

namespace {

using hearth::json;
using orvanta::fuzz::expect;

// Builds the prefix that both read functions put before each refusal, key first and then command:
// key "path" with command "save" gives "invalid args `path` for command `save`: ".
std::string invalid_args(std::string_view command, std::string_view key) {
    return "invalid args `" + std::string(key) + "` for command `" + std::string(command) + "`: ";
}

// A bytes payload has no keys, so read_command_arg must refuse, and the whole message is compared,
// not just its prefix.
void check_bytes_body(const hearth::command_call& call, std::string_view command, std::string_view key) {
    const auto text = hearth::read_command_arg(call, command, key);
    expect(!text, "a byte body gave a value");
    expect(text.failure().message == invalid_args(command, key) + "command " + std::string(command) +
                                         " expected a value for key " + std::string(key) +
                                         " but the IPC call used a bytes payload",
           "wrong text for a byte body", text.failure().message);
}

void check_json_body(const hearth::command_call& call, const json& arguments, std::string_view command,
                     std::string_view key) {
    const auto value = hearth::read_command_value(call, command, key);
    const auto text = hearth::read_command_arg(call, command, key);
    // The key counts as present only when the body is a JSON object holding it; an array, number
    // or string body takes the missing-key branch, as does an object without the key.
    const bool present = arguments.is_object() && arguments.contains(key);
    if (!present) {
        const std::string missing = invalid_args(command, key) + "command " + std::string(command) +
                                    " missing required key " + std::string(key);
        expect(!value && value.failure().message == missing, "wrong answer for a missing key");
        expect(!text && text.failure().message == missing, "wrong text for a missing key",
               text.ok() ? "" : text.failure().message);
        return;
    }
    // present has already shown the key is in the object, so at finds it.
    const json& expected = arguments.at(std::string(key));
    expect(value && value.value() == expected, "the value read is not the one sent");
    // Only a JSON string reads as text; any other value, such as 5, must be refused, and just the
    // prefix of that refusal is checked.
    if (expected.is_string()) {
        expect(text && text.value() == expected.get<std::string>(), "the text read is not the one sent");
    } else {
        expect(!text && text.failure().message.starts_with(invalid_args(command, key)),
               "a value that is not a text was not refused as one");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    orvanta::fuzz::line_reader input(data, size);
    // The lines are read in order: key, command, then the body. An input with no newline leaves
    // command and body empty.
    const std::string key(input.next_line());
    const std::string command(input.next_line());
    const std::string_view body = input.rest();

    hearth::command_call call;
    call.command = command;
    // With no callback and exceptions off, a parse error gives a discarded value instead of
    // throwing, and that picks the branch: "5" is sent as JSON, "{" as bytes.
    json arguments = json::parse(body, nullptr, false);
    if (arguments.is_discarded()) {
        call.arguments = hearth::bytes(body.begin(), body.end());
        check_bytes_body(call, command, key);
    } else {
        call.arguments = arguments;
        check_json_body(call, arguments, command, key);
    }
    return 0;
}
