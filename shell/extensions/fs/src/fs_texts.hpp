// The file-system extension's own texts.
#pragma once

#include <string_view>

namespace hearth::fs_texts {

// Texts ending in a space are followed by the path as the page named it.
inline constexpr std::string_view forbidden_path = "forbidden path: ";
inline constexpr std::string_view missing_file_path = "missing file path";
inline constexpr std::string_view path_not_utf8 = "path is not a valid UTF-8";
inline constexpr std::string_view unexpected_body = "unexpected invoke body";
// Either this text or write_failed leads an error, chosen by the failing stage, then come the
// path, with_error and the cause.
inline constexpr std::string_view open_failed = "failed to open file at path: ";
inline constexpr std::string_view write_failed = "failed to write bytes to file at path: ";
inline constexpr std::string_view with_error = " with error: ";
inline constexpr std::string_view bad_options = "invalid write options: ";
// The only content type write_file accepts; any other is refused with unexpected_body.
inline constexpr std::string_view bytes_type = "application/octet-stream";
inline constexpr std::string_view nul_in_name = "file name contained an unexpected NUL byte";
inline constexpr std::string_view not_a_regular_file = "not a regular file (a pipe, a socket or a device)";
inline constexpr std::string_view real_path_unknown = "where the path really leads cannot be read";

}  // namespace hearth::fs_texts
