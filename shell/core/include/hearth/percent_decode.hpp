// Percent-escapes in request text turned back into their bytes. Inline, so that the WebKitGTK
// module, which has the core's headers but not its library, shares the one decoder.
#pragma once

#include <string>
#include <string_view>

namespace hearth {

namespace percent_escape {
inline int hex_value(char digit) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
    return -1;
}
}  // namespace percent_escape

// "%41" -> "A"; a '%' not followed by two hex digits stays as it is.
inline std::string percent_decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = percent_escape::hex_value(text[i + 1]);
            const int low = percent_escape::hex_value(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out.push_back(static_cast<char>(high * 16 + low));
                i += 2;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

}  // namespace hearth
