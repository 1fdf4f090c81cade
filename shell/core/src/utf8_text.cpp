/*
 * Checks byte strings as UTF-8 and repairs them. Both public functions walk the input with
 * scan_sequence, which reads the lead byte's shape from shape_of and then checks the bytes that
 * follow. is_utf8 stops at the first sequence that is not complete. utf8_with_replacement copies
 * each complete sequence and writes one replacement character for each ill-formed run; every step
 * advances at least one byte.
 */
#include "hearth/utf8_text.hpp"

#include <cstdint>

namespace hearth {
namespace {

constexpr std::string_view replacement_character = "\xef\xbf\xbd";

struct sequence_shape {
    std::size_t length;                    // 0: not a lead byte
    std::uint8_t second_low, second_high;  // the allowed range of the second byte
};

// The narrowed second-byte ranges for 0xe0, 0xed, 0xf0 and 0xf4 reject overlong forms, surrogates
// and values above U+10FFFF, and bytes 0x80 to 0xc1 and 0xf5 up never lead.
sequence_shape shape_of(std::uint8_t lead) {
    if (lead < 0x80) return {1, 0, 0};
    if (lead >= 0xc2 && lead <= 0xdf) return {2, 0x80, 0xbf};
    if (lead == 0xe0) return {3, 0xa0, 0xbf};
    if (lead == 0xed) return {3, 0x80, 0x9f};
    if (lead >= 0xe1 && lead <= 0xef) return {3, 0x80, 0xbf};
    if (lead == 0xf0) return {4, 0x90, 0xbf};
    if (lead >= 0xf1 && lead <= 0xf3) return {4, 0x80, 0xbf};
    if (lead == 0xf4) return {4, 0x80, 0x8f};
    return {0, 0, 0};
}

// How many bytes from `at` form a well-formed sequence (`complete`), or the length of the
// maximal ill-formed subpart there.
std::size_t scan_sequence(std::string_view bytes, std::size_t at, bool& complete) {
    const sequence_shape shape = shape_of(static_cast<std::uint8_t>(bytes[at]));
    complete = false;
    if (shape.length == 0) return 1;
    std::size_t taken = 1;
    // The loop also stops at the end of the input, so a trailing e2 82 returns 2 with complete
    // false.
    while (taken < shape.length && at + taken < bytes.size()) {
        const auto next = static_cast<std::uint8_t>(bytes[at + taken]);
        const bool allowed =
            taken == 1 ? next >= shape.second_low && next <= shape.second_high : next >= 0x80 && next <= 0xbf;
        if (!allowed) break;
        ++taken;
    }
    complete = taken == shape.length;
    return taken;
}

}  // namespace

bool is_utf8(std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        bool complete = false;
        at += scan_sequence(bytes, at, complete);
        if (!complete) return false;
    }
    return true;
}

// For "caf", e9, space: e9 promises three bytes but the space is no continuation, so only e9 is
// replaced and scanning resumes at the space.
std::string utf8_with_replacement(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size();) {
        bool complete = false;
        const std::size_t taken = scan_sequence(bytes, at, complete);
        if (complete) text.append(bytes.substr(at, taken));
        else text.append(replacement_character);
        at += taken;
    }
    return text;
}

}  // namespace hearth
