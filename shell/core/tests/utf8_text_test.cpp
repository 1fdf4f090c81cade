/*
 * Checks utf8_with_replacement and is_utf8 against one table of byte strings and the text expected
 * after each ill-formed part is replaced.
 */
#include "hearth/utf8_text.hpp"

#include <gtest/gtest.h>

namespace {

// U+FFFD, the replacement character, encoded as UTF-8.
constexpr std::string_view fffd = "\xef\xbf\xbd";

std::string with_replacements(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (std::string_view part : parts) text += part;
    return text;
}

struct utf8_case {
    const char* what;
    std::string bytes;
    std::string text;
};

// A truncated sequence whose bytes form a valid prefix gets one replacement. Bytes that cannot
// begin or continue a valid sequence at their position get one each: the overlong pair gives two,
// the surrogate three and the sequence above U+10FFFF four.
const utf8_case cases[] = {
    {"plain ASCII", "index.html", "index.html"},
    {"well-formed multi-byte", "\xe2\x82\xac \xf0\x9f\x98\x80 \xc3\xa9", "\xe2\x82\xac \xf0\x9f\x98\x80 \xc3\xa9"},
    {"stray continuation", "a\x80z", with_replacements({"a", fffd, "z"})},
    {"invalid lead", "\xff\xfe", with_replacements({fffd, fffd})},
    {"truncated three-byte", "\xe2\x82", std::string(fffd)},
    {"truncated then ASCII",
     "\xe2\x82"
     "A",
     with_replacements({fffd, "A"})},
    {"truncated four-byte", "\xf0\x9f\x98", std::string(fffd)},
    {"overlong two-byte", "\xc0\xaf", with_replacements({fffd, fffd})},
    {"surrogate", "\xed\xa0\x80", with_replacements({fffd, fffd, fffd})},
    {"above U+10FFFF", "\xf4\x90\x80\x80", with_replacements({fffd, fffd, fffd, fffd})},
    {"embedded NUL kept", std::string("a\0b", 3), std::string("a\0b", 3)},
};

TEST(utf8_with_replacement, replaces_each_maximal_ill_formed_subpart_once) {
    for (const utf8_case& row : cases) EXPECT_EQ(hearth::utf8_with_replacement(row.bytes), row.text) << row.what;
}

// The check and the replacement agree: well-formed text is exactly the text left as it is.
TEST(is_utf8, holds_for_the_text_that_replacement_leaves_alone) {
    // The NUL row shows that a zero byte counts as well-formed rather than ending the text.
    for (const utf8_case& row : cases) EXPECT_EQ(hearth::is_utf8(row.bytes), row.bytes == row.text) << row.what;
}

}  // namespace
