/*
 * Guesses a content type from the first bytes of a body. HTML tags are tried first, on the bytes
 * after leading whitespace. Then the signature table is tried in order, then the MP4 box check,
 * and the first match wins. Signatures compare byte by byte under a mask in which '?' skips a
 * byte. Only signatures marked for it see the trimmed bytes, and no match gives no type.
 */
#include <algorithm>
#include <array>

#include "hearth/content_type.hpp"

namespace hearth {
namespace {

using byte_span = std::span<const std::uint8_t>;

// A byte pattern under a mask, optionally after leading whitespace bytes.
struct signature {
    // pattern and mask must be the same length, since matches reads mask[i] for every pattern
    // byte.
    std::string_view pattern;
    std::string_view mask;  // 'x': the byte itself, '?': any byte
    bool skip_whitespace;
    std::string_view type;
};

constexpr std::string_view tag_end = "\x20\x3e";

// HTML patterns: the case-insensitive text followed by a tag-terminating byte (space or '>').
constexpr std::array html_tags = {
    // clang-format off
    std::string_view("<!DOCTYPE HTML"), std::string_view("<HTML"), std::string_view("<HEAD"),
    std::string_view("<SCRIPT"),        std::string_view("<IFRAME"), std::string_view("<H1"),
    std::string_view("<DIV"),           std::string_view("<FONT"),   std::string_view("<TABLE"),
    std::string_view("<A"),             std::string_view("<STYLE"),  std::string_view("<TITLE"),
    std::string_view("<B"),             std::string_view("<BODY"),   std::string_view("<BR"),
    std::string_view("<P"),             std::string_view("<!--"),
    // clang-format on
};

using namespace std::string_view_literals;

// The first matching entry is returned. The RIFF containers share a prefix and are told apart only
// by the bytes after the masked size field.
constexpr std::array signatures = {
    signature{"<?xml"sv, "xxxxx"sv, true, "text/xml"sv},
    signature{"%PDF-"sv, "xxxxx"sv, false, "application/pdf"sv},
    signature{"%!PS-Adobe-"sv, "xxxxxxxxxxx"sv, false, "application/postscript"sv},
    signature{"\xfe\xff"sv, "xx"sv, false, "text/plain"sv},
    signature{"\xff\xfe"sv, "xx"sv, false, "text/plain"sv},
    signature{"\xef\xbb\xbf"sv, "xxx"sv, false, "text/plain"sv},
    signature{"\x00\x00\x01\x00"sv, "xxxx"sv, false, "image/x-icon"sv},
    signature{"\x00\x00\x02\x00"sv, "xxxx"sv, false, "image/x-icon"sv},
    signature{"BM"sv, "xx"sv, false, "image/bmp"sv},
    signature{"GIF87a"sv, "xxxxxx"sv, false, "image/gif"sv},
    signature{"GIF89a"sv, "xxxxxx"sv, false, "image/gif"sv},
    signature{"RIFF????WEBPVP"sv, "xxxx????xxxxxx"sv, false, "image/webp"sv},
    signature{"\x89PNG\r\n\x1a\n"sv, "xxxxxxxx"sv, false, "image/png"sv},
    signature{"\xff\xd8\xff"sv, "xxx"sv, false, "image/jpeg"sv},
    signature{"FORM????AIFF"sv, "xxxx????xxxx"sv, false, "audio/aiff"sv},
    signature{"ID3"sv, "xxx"sv, false, "audio/mpeg"sv},
    signature{"OggS\x00"sv, "xxxxx"sv, false, "application/ogg"sv},
    signature{"MThd\x00\x00\x00\x06"sv, "xxxxxxxx"sv, false, "audio/midi"sv},
    signature{"RIFF????AVI "sv, "xxxx????xxxx"sv, false, "video/avi"sv},
    signature{"RIFF????WAVE"sv, "xxxx????xxxx"sv, false, "audio/wave"sv},
    signature{"fLaC"sv, "xxxx"sv, false, "audio/flac"sv},
    signature{"\x1a\x45\xdf\xa3"sv, "xxxx"sv, false, "video/webm"sv},
    signature{"\x1f\x8b\x08"sv, "xxx"sv, false, "application/x-gzip"sv},
    signature{"PK\x03\x04"sv, "xxxx"sv, false, "application/zip"sv},
    signature{"Rar!\x1a\x07\x00"sv, "xxxxxxx"sv, false, "application/x-rar-compressed"sv},
    signature{"Rar!\x1a\x07\x01\x00"sv, "xxxxxxxx"sv, false, "application/x-rar-compressed"sv},
    signature{"7z\xbc\xaf\x27\x1c"sv, "xxxxxx"sv, false, "application/x-7z-compressed"sv},
    signature{"wOFF"sv, "xxxx"sv, false, "font/woff"sv},
    signature{"wOF2"sv, "xxxx"sv, false, "font/woff2"sv},
    signature{"\x00\x61\x73\x6d"sv, "xxxx"sv, false, "application/wasm"sv},
};

// Tab, line feed, form feed, carriage return and space are skipped; vertical tab is not.
bool is_whitespace_byte(std::uint8_t byte) {
    return byte == 0x09 || byte == 0x0a || byte == 0x0c || byte == 0x0d || byte == 0x20;
}

// Only ASCII a–z are raised; every other byte, including non-ASCII, compares as it is.
std::uint8_t ascii_upper(std::uint8_t byte) { return byte >= 'a' && byte <= 'z' ? byte - 0x20 : byte; }

byte_span without_leading_whitespace(byte_span bytes) {
    std::size_t start = 0;
    while (start < bytes.size() && is_whitespace_byte(bytes[start])) ++start;
    return bytes.subspan(start);
}

// Input shorter than the pattern never matches, so the bytes are never read past their end.
bool matches(byte_span bytes, std::string_view pattern, std::string_view mask) {
    if (bytes.size() < pattern.size()) return false;
    for (std::size_t i = 0; i < pattern.size(); ++i)
        if (mask[i] != '?' && bytes[i] != static_cast<std::uint8_t>(pattern[i])) return false;
    return true;
}

// upper_text must already be upper case, since only the input bytes are raised: "<html" in the
// input matches "<HTML".
bool matches_case_blind(byte_span bytes, std::string_view upper_text) {
    if (bytes.size() < upper_text.size()) return false;
    for (std::size_t i = 0; i < upper_text.size(); ++i)
        if (ascii_upper(bytes[i]) != static_cast<std::uint8_t>(upper_text[i])) return false;
    return true;
}

bool matches_html_tag(byte_span bytes, std::string_view tag) {
    if (!matches_case_blind(bytes, tag)) return false;
    // The tag must be followed by one more byte that ends a tag. So "<BR>" does not match "<B",
    // but it matches "<BR" later in the list. Input that ends right after the tag fails.
    return bytes.size() > tag.size() && tag_end.find(static_cast<char>(bytes[tag.size()])) != std::string_view::npos;
}

// The caller must ensure four bytes exist from at; nothing is checked here.
std::uint32_t read_big_endian(byte_span bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 | std::uint32_t{bytes[at + 2]} << 8 |
           std::uint32_t{bytes[at + 3]};
}

// The ISO base media file box: "ftyp" naming "mp4" as its major or a compatible brand.
bool matches_mp4(byte_span bytes) {
    if (bytes.size() < 12) return false;
    const std::uint32_t box_size = read_big_endian(bytes, 0);
    // The box size must be at least 12, a multiple of 4 and fully inside the input, so the brand
    // scan below stays within both the box and the bytes.
    if (box_size < 12 || box_size % 4 != 0 || bytes.size() < box_size) return false;
    if (!matches(bytes.subspan(4), "ftyp", "xxxx")) return false;
    // Offset 8 holds the major brand. Offsets 12–15 are skipped, and compatible brands follow
    // every four bytes from 16. A 24-byte box checks brands at 16 and 20.
    if (matches(bytes.subspan(8), "mp4", "xxx")) return true;
    for (std::size_t brand = 16; brand + 3 <= box_size; brand += 4)
        if (matches(bytes.subspan(brand), "mp4", "xxx")) return true;
    return false;
}

}  // namespace

// HTML tags win over every signature. Leading spaces before "%PDF-" hide it, because that
// signature is checked against the untrimmed bytes.
std::optional<std::string_view> sniff_content_type(byte_span bytes) {
    const byte_span trimmed = without_leading_whitespace(bytes);
    for (std::string_view tag : html_tags)
        if (matches_html_tag(trimmed, tag)) return "text/html";
    for (const signature& candidate : signatures)
        if (matches(candidate.skip_whitespace ? trimmed : bytes, candidate.pattern, candidate.mask))
            return candidate.type;
    // MP4 is checked after the table, against the untrimmed bytes.
    if (matches_mp4(bytes)) return "video/mp4";
    return std::nullopt;
}

}  // namespace hearth
