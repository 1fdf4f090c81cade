// One page call on its way through the shell, and the operations a handler uses on it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "hearth/access_list.hpp"
#include "hearth/result.hpp"

namespace hearth {

using json = nlohmann::json;
using bytes = std::vector<std::uint8_t>;

// What the page sent as the call's body: JSON arguments or a raw byte body.
using call_arguments = std::variant<json, bytes>;

// Where the answer goes. The backend supplies the sink; the channel makes sure it is called once.
class answer_channel {
public:
    // ok: resolve with json_text; !ok: reject with json_text (the error value as JSON).
    using sink = std::function<void(bool ok, std::string json_text)>;

    explicit answer_channel(sink deliver);
    ~answer_channel();  // a channel dropped unanswered delivers nothing
    answer_channel(const answer_channel&) = delete;
    answer_channel& operator=(const answer_channel&) = delete;

    // True when this was the first answer; later answers are ignored.
    bool answer(bool ok, std::string json_text);
    bool answered() const;

private:
    struct state;
    std::unique_ptr<state> state_;
};

// The call record. Header names are lower case. The backend fills window_label, webview_label and
// origin from what it knows of the calling page, never from anything the page wrote.
struct command_call {
    std::string command;
    call_arguments arguments = json::object();
    std::map<std::string, std::string> headers;
    std::string invoke_key;
    std::string window_label;
    std::string webview_label;
    std::string origin;                    // e.g. "app://localhost" or "http://127.0.0.1:8080"
    std::vector<allowed_command> grants;   // copies of the entries the access check kept
    std::shared_ptr<answer_channel> answer;
};

// "invalid args `key` for command `command`: ..." when the key is missing, the body is bytes or
// the value is not a JSON string.
result<std::string> read_command_arg(const command_call& call, std::string_view command,
                                     std::string_view key);

// The same look-up for a value of any JSON kind (the bytes and missing-key errors as above).
result<json> read_command_value(const command_call& call, std::string_view command,
                                std::string_view key);

// Resolve or reject the page's pending call. Each call is answered at most once.
void answer_ok(command_call& call, const json& value);
void answer_error(command_call& call, const json& error_value);

}  // namespace hearth
