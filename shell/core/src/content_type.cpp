/*
 * Picks the content type served for an asset. It is sniffed from the bytes unless the path ends in
 * ".svg". Otherwise it falls back to a fixed extension table, and to text/html for any extension
 * not listed.
 */
#include "hearth/content_type.hpp"

#include <utility>

namespace hearth {
namespace {

using namespace std::string_view_literals;

constexpr std::pair<std::string_view, std::string_view> extension_types[] = {
    {"bin"sv, "application/octet-stream"sv},
    {"css"sv, "text/css"sv},
    {"less"sv, "text/css"sv},
    {"sass"sv, "text/css"sv},
    {"styl"sv, "text/css"sv},
    {"csv"sv, "text/csv"sv},
    {"html"sv, "text/html"sv},
    {"ico"sv, "image/vnd.microsoft.icon"sv},
    {"js"sv, "text/javascript"sv},
    {"mjs"sv, "text/javascript"sv},
    {"json"sv, "application/json"sv},
    {"jsonld"sv, "application/ld+json"sv},
    {"mp4"sv, "video/mp4"sv},
    {"rtf"sv, "application/rtf"sv},
    {"svg"sv, "image/svg+xml"sv},
    {"txt"sv, "text/plain"sv},
};

constexpr std::string_view other_extension_type = "text/html";

}  // namespace

std::string_view content_type_by_extension(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    // The extension is whatever follows the last dot, compared case-sensitively. A path without a
    // dot is compared whole, so both "README" and "a.JS" fall to text/html.
    const std::string_view extension = dot == std::string_view::npos ? path : path.substr(dot + 1);
    for (const auto& [known, type] : extension_types)
        if (known == extension) return type;
    return other_extension_type;
}

std::string_view content_type_of(std::string_view path, std::span<const std::uint8_t> bytes) {
    if (!path.ends_with(".svg")) {
        const std::optional<std::string_view> sniffed = sniff_content_type(bytes);
        // A text/plain sniff comes only from a byte order mark, so it defers to the extension: a
        // UTF-8 marked "x.css" is served as text/css.
        if (sniffed && *sniffed != "text/plain") return *sniffed;
    }
    return content_type_by_extension(path);
}

}  // namespace hearth
