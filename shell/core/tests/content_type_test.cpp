/*
 * Checks the three content-type lookups one table at a time: sniff_content_type on leading bytes
 * alone, content_type_by_extension on a path alone, and content_type_of, which combines the two.
 * Each test walks a static array of rows and streams the input into the failure message, so a new
 * case is added by appending a row, not by writing a test.
 */
#include "hearth/content_type.hpp"

#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;

// Views the string's characters as bytes without copying, so the span is valid only while the text
// it points into lives; each row's string outlives the call that uses it.
std::span<const std::uint8_t> bytes_of(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// An empty type means the bytes must match no signature at all, not even a text one.
struct sniff_case {
    std::string bytes;
    std::optional<std::string_view> type;
};

// clang-format off
const std::string mp4_box = std::string("\x00\x00\x00\x18" "ftypisom" "\x00\x00\x02\x00" "isommp42", 24);
// clang-format on

const sniff_case sniff_cases[] = {
    {"<!DOCTYPE html><html>", "text/html"},
    {"<!doctype HTML>", "text/html"},
    {" \t\r\n\x0c<html lang=\"en\">", "text/html"},
    {"<HEAD>", "text/html"},
    {"<script src=x>", "text/html"},
    {"<p>words", "text/html"},
    {"<b ", "text/html"},
    {"<!-- note -->", "text/html"},
    {"<pre>", std::nullopt},  // "<P" must be followed by a space or ">"
    {"<html", std::nullopt},  // nothing after the tag name
    {"<!doctype htm>", std::nullopt},
    {"<?xml version=\"1.0\"?>", "text/xml"},
    {"%PDF-1.7", "application/pdf"},
    {std::string("\x89PNG\r\n\x1a\n\0\0", 10), "image/png"},
    {"\xff\xd8\xff\xe0\x00\x10JFIF"s, "image/jpeg"},
    {"GIF89a....", "image/gif"},
    {"GIF87a....", "image/gif"},
    {"RIFF\x10\x00\x00\x00WEBPVP8 "s, "image/webp"},
    {"RIFF\x10\x00\x00\x00WAVEfmt "s, "audio/wave"},
    {"BM\x36\x00"s, "image/bmp"},
    {std::string("\x00\x00\x01\x00\x01\x00", 6), "image/x-icon"},
    {"ID3\x04", "audio/mpeg"},
    {std::string("OggS\x00\x02", 6), "application/ogg"},
    {"\x1a\x45\xdf\xa3\x9f", "video/webm"},
    {"PK\x03\x04\x14\x00"s, "application/zip"},
    {"\x1f\x8b\x08\x00"s, "application/x-gzip"},
    {mp4_box, "video/mp4"},
    {mp4_box.substr(0, 20), std::nullopt},  // the box is longer than the bytes
    {"\xef\xbb\xbf"
     "body{}",
     "text/plain"},
    {"console.log('<html>')", std::nullopt},
    {"", std::nullopt},
};

// The bytes are quoted in the failure message so that leading whitespace or a row cut short shows
// up; non-printable bytes are printed raw.
TEST(content_type, sniffs_known_signatures) {
    for (const sniff_case& row : sniff_cases)
        EXPECT_EQ(hearth::sniff_content_type(bytes_of(row.bytes)), row.type) << '"' << row.bytes << '"';
}

struct extension_case {
    std::string_view path;
    std::string_view type;
};

// Extensions are compared exactly as written, so "a.JS" and "a.CSS" miss the table. Any miss,
// including a trailing dot, no dot and the empty path, falls back to "text/html". A path with no
// dot is looked up whole, so "txt" resolves.
const extension_case extension_cases[] = {
    // clang-format off
    {"a.bin", "application/octet-stream"}, {"a.css", "text/css"},         {"a.less", "text/css"},
    {"a.sass", "text/css"},                {"a.styl", "text/css"},        {"a.csv", "text/csv"},
    {"a.html", "text/html"},               {"a.ico", "image/vnd.microsoft.icon"},
    {"a.js", "text/javascript"},           {"a.mjs", "text/javascript"},  {"a.json", "application/json"},
    {"a.jsonld", "application/ld+json"},   {"a.mp4", "video/mp4"},        {"a.rtf", "application/rtf"},
    {"a.svg", "image/svg+xml"},            {"a.txt", "text/plain"},       {"assets/index-x.js", "text/javascript"},
    {"a.png", "text/html"},                {"a.JS", "text/html"},         {"a.CSS", "text/html"},
    {"a.", "text/html"},                   {"archive.tar.gz", "text/html"}, {"index", "text/html"},
    // clang-format on
    {"txt", "text/plain"},  // no "." at all: the whole path is looked up
    {"", "text/html"},
};

// Failures print the path, since the rows share one loop.
TEST(content_type, falls_back_on_the_extension_table) {
    for (const extension_case& row : extension_cases)
        EXPECT_EQ(hearth::content_type_by_extension(row.path), row.type) << row.path;
}

struct rule_case {
    std::string_view path;
    std::string bytes;
    std::string_view type;
};

// The rows show that a recognised signature beats the extension, that ".svg" paths skip sniffing,
// and that a text/plain signature gives way to the extension. With no signature, an extension miss
// still ends in "text/html".
const rule_case rule_cases[] = {
    {"demo/age30.png", "\xff\xd8\xff\xe1 exif", "image/jpeg"},  // signature over extension
    {"missing.js", "<!DOCTYPE html>", "text/html"},
    {"orvanta.svg", "<?xml version=\"1.0\"?><svg/>", "image/svg+xml"},  // no sniffing for .svg
    {"logo.svg", "<html>", "image/svg+xml"},
    // clang-format off
    {"style.css", "\xef\xbb\xbf" "body{}", "text/css"},  // a text/plain signature is passed over
    // clang-format on
    {"app.JS", "console.log(1)", "text/html"},
    {"data.json", "{\"a\":1}", "application/json"},
};

// content_type_of takes both the path and the leading bytes and follows the precedence shown in
// the rows above.
TEST(content_type, takes_the_signature_first_then_the_extension) {
    for (const rule_case& row : rule_cases)
        EXPECT_EQ(hearth::content_type_of(row.path, bytes_of(row.bytes)), row.type) << row.path;
}

}  // namespace
