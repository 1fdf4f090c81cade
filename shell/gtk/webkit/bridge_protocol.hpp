// How the page-side entry point and the native side talk: one POST per call to the app origin's
// own bridge path, the command and the invoke key in headers, JSON or raw bytes as the body.
#pragma once

#include <string_view>

namespace hearth::gtk::bridge_protocol {

inline constexpr std::string_view path = "/__hearth__/ipc";
inline constexpr std::string_view command_header = "hearth-command";  // percent-encoded
inline constexpr std::string_view invoke_key_header = "hearth-invoke-key";
// The byte length of a raw body, which the request does not announce itself: a hint for the reader.
inline constexpr std::string_view body_length_header = "hearth-body-length";
inline constexpr std::string_view json_type = "application/json";

// Answer statuses: the page resolves on answered_ok and rejects on answered_error with the
// body's JSON value; refused means nothing ran and nothing was read.
inline constexpr int answered_ok = 200;
inline constexpr int answered_error = 400;
inline constexpr int refused = 403;

}  // namespace hearth::gtk::bridge_protocol
