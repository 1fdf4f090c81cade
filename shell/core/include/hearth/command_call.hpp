// One page call on its way through the shell, and the operations a handler uses on it.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "hearth/access_list.hpp"
#include "hearth/body_stream.hpp"
#include "hearth/result.hpp"

namespace hearth {

using json = nlohmann::json;
// What the page sent as the call's body: JSON arguments or a raw byte body.
using call_arguments = std::variant<json, bytes>;
// The content type of a raw byte body; any other body is JSON.
inline constexpr std::string_view bytes_content_type = "application/octet-stream";

// Where the answer goes: the one place that makes sure a call is answered once. The backend supplies
// the sink (or derives its own channel and reads `answered` when the channel goes); header-only, so
// the web-view module uses it without linking the core.
class answer_channel {
public:
    // ok: resolve with json_text; !ok: reject with json_text (the error value as JSON).
    using sink = std::function<void(bool ok, std::string json_text)>;

    explicit answer_channel(sink deliver) : deliver_(std::move(deliver)) {}
    virtual ~answer_channel() = default;  // a channel dropped unanswered delivers nothing
    answer_channel(const answer_channel&) = delete;
    answer_channel& operator=(const answer_channel&) = delete;

    // True when this was the first answer; later answers are ignored.
    bool answer(bool ok, std::string json_text) {
        if (answered_.exchange(true)) return false;
        if (deliver_) deliver_(ok, std::move(json_text));
        return true;
    }
    bool answered() const { return answered_.load(); }

private:
    sink deliver_;
    std::atomic<bool> answered_{false};
};

// Where a call comes from, as the backend saw the request: never from anything the page wrote.
struct call_source {
    std::optional<std::string> origin_header;  // absent for same-origin requests
    std::string request_uri;
    std::string page_uri;          // the calling web view's current page
    bool view_has_bridge = false;  // the view was opened on the app origin
};

// The one record of a call, made by the backend from the request and handed to the shell's
// dispatcher, which checks it and fills in the rest. Header names are lower case.
struct command_call {
    std::string command;
    std::string invoke_key;
    std::map<std::string, std::string> headers;
    std::string content_type;           // lower case, parameters dropped
    std::shared_ptr<body_stream> body;  // not yet read; empty for none
    std::string window_label;
    std::string webview_label;
    call_source source;
    std::shared_ptr<answer_channel> answer;

    // Filled by the dispatcher once the call is admitted.
    std::string origin;                         // the origin every account agrees on, e.g. "app://localhost"
    std::vector<allowed_command> grants;        // copies of the entries the access check kept
    call_arguments arguments = json::object();  // the body read, unless the command streams it
};

// "invalid args `key` for command `command`: ..." when the key is missing, the body is bytes or
// the value is not a JSON string.
result<std::string> read_command_arg(const command_call& call, std::string_view command, std::string_view key);

// The same look-up for a value of any JSON kind (the bytes and missing-key errors as above).
result<json> read_command_value(const command_call& call, std::string_view command, std::string_view key);

// The JSON text of an answer; text that is not UTF-8 is replaced, never thrown over.
std::string answer_text(const json& value);

// Resolve or reject the page's pending call. Each call is answered at most once.
void answer_ok(command_call& call, const json& value);
void answer_error(command_call& call, const json& error_value);

}  // namespace hearth
