// The Content-Type of a served page file: its signature first, then its extension.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace hearth {

// The type a known file signature at the start of `bytes` names (the WHATWG MIME Sniffing HTML
// patterns and common image, audio, video, archive and document signatures), or nothing.
std::optional<std::string_view> sniff_content_type(std::span<const std::uint8_t> bytes);

// The type from the text after the path's last "." (the whole path when it has none).
std::string_view content_type_by_extension(std::string_view path);

// Signature first (not for ".svg", and a "text/plain" signature is passed over), then extension.
std::string_view content_type_of(std::string_view path, std::span<const std::uint8_t> bytes);

}  // namespace hearth
