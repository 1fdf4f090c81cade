// Bytes written as percent-escapes for an address: the counterpart of percent_decode.
#pragma once

#include <string>
#include <string_view>

namespace hearth {

// What a page's encodeURIComponent leaves as it is besides the unreserved bytes.
inline constexpr std::string_view uri_component_marks = "!*'()";

// Every byte but the unreserved ones (letters, digits, "-._~") and those in `kept` becomes
// "%XX" with upper-case hex digits: percent_encode("a b/c", "/") -> "a%20b/c".
inline std::string percent_encode(std::string_view text, std::string_view kept = {}) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                                (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved || kept.find(c) != std::string_view::npos) {
            out += c;
        } else {
            out += '%';
            out += hex[byte >> 4];
            out += hex[byte & 0xF];
        }
    }
    return out;
}

}  // namespace hearth
