/*
 * Parameterised checks of glob_pattern::compile and matches under two option sets. path_options
 * ignores case, keeps the separator literal and lets "*" match dot-names; the other set uses the
 * defaults. Further tests show that malformed patterns fail to compile and that glob_escape turns
 * any text, including non-UTF-8 bytes, into a pattern matching only that text.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "hearth/glob.hpp"

namespace {

using hearth::glob_options;
using hearth::glob_pattern;

constexpr glob_options path_options{.case_insensitive = true, .literal_separator = true, .dot_matches_star = true};
constexpr glob_options plain_options{};

struct glob_case {
    const char* pattern;
    const char* text;
    bool expected;
    glob_options options = path_options;
};

// Lets gtest name a failing parameter as "pattern ~ text".
void PrintTo(const glob_case& c, std::ostream* out) { *out << c.pattern << " ~ " << c.text; }

class GlobMatch : public testing::TestWithParam<glob_case> {};

// A pattern that fails to compile stops the case before matches is tried.
TEST_P(GlobMatch, Matches) {
    const auto& c = GetParam();
    auto pattern = glob_pattern::compile(c.pattern, c.options);
    ASSERT_TRUE(pattern.ok()) << pattern.failure().message;
    EXPECT_EQ(pattern.value().matches(c.text), c.expected) << c.pattern << " vs " << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    PathSettings, GlobMatch,
    testing::Values(
        // a folder alone admits only itself
        glob_case{"/home/u", "/home/u", true}, glob_case{"/home/u", "/home/u/a", false},
        glob_case{"/home/u", "/home/", false},
        // "*" stays inside one folder
        glob_case{"/home/u/*", "/home/u/a.png", true}, glob_case{"/home/u/*", "/home/u/sub/a.png", false},
        glob_case{"/home/u/*", "/home/u", false}, glob_case{"/home/u/*", "/home/u/", true},
        glob_case{"/home/u/*.png", "/home/u/x.png", true}, glob_case{"/home/u/*.png", "/home/u/x.jpg", false},
        // "**" crosses folders
        glob_case{"/home/u/**", "/home/u/a", true}, glob_case{"/home/u/**", "/home/u/a/b/c", true},
        glob_case{"/home/u/**", "/home/uv/a", false}, glob_case{"/home/u/**/x", "/home/u/x", true},
        glob_case{"/home/u/**/x", "/home/u/a/b/x", true}, glob_case{"/home/u/**/x", "/home/u/ax", false},
        // letter case is ignored
        glob_case{"/home/u/*", "/HOME/U/File.TXT", true}, glob_case{"/Home/Ä/*", "/home/Ä/f", true},
        // dot-names are matched by "*" and "?"
        glob_case{"/home/u/*", "/home/u/.config", true}, glob_case{"/home/u/?bashrc", "/home/u/.bashrc", true},
        // "?" and classes are one character, never a separator
        glob_case{"/a/?", "/a/é", true}, glob_case{"/a?b", "/a/b", false}, glob_case{"/a/[bc]", "/a/C", true},
        glob_case{"/a/[!bc]", "/a/d", true}, glob_case{"/a/[!bc]", "/a/b", false},
        glob_case{"/a/[a-c]x", "/a/bx", true}, glob_case{"/a[/]b", "/a/b", false},
        // escaped wildcards are literal
        glob_case{"/a/[*]", "/a/*", true}, glob_case{"/a/[*]", "/a/b", false}, glob_case{"/a/[[]x]", "/a/[x]", true}));

INSTANTIATE_TEST_SUITE_P(
    DefaultSettings, GlobMatch,
    testing::Values(glob_case{"main", "main", true, plain_options}, glob_case{"main", "MAIN", false, plain_options},
                    glob_case{"main", "main ", false, plain_options}, glob_case{"main", "mai", false, plain_options},
                    glob_case{"https://*", "https://example.com/a/b?c", true, plain_options},
                    glob_case{"https://*", "http://example.com", false, plain_options},
                    glob_case{"mailto:*", "mailto:a@b.c", true, plain_options}, glob_case{"*", "", true, plain_options},
                    glob_case{"a/*", "a/.hidden", false, glob_options{.dot_matches_star = false}},
                    glob_case{"a/.*", "a/.hidden", true, glob_options{.dot_matches_star = false}}));

TEST(GlobCompile, RefusesBrokenPatterns) {
    // An unclosed class, a triple star and a reversed range.
    for (const char* bad : {"/a/[bc", "/a/***", "[z-a]"}) {
        EXPECT_FALSE(glob_pattern::compile(bad, path_options).ok()) << bad;
    }
}

// An escaped literal must match itself exactly and nothing longer.
TEST(GlobEscape, MakesALiteralOfAnyText) {
    for (const std::string literal : {"/home/a[1]", "/home/*star*", "/home/what?", "/plain/path", "/x/]y["}) {
        auto pattern = glob_pattern::compile(hearth::glob_escape(literal), path_options);
        ASSERT_TRUE(pattern.ok()) << literal;
        EXPECT_TRUE(pattern.value().matches(literal)) << literal;
        EXPECT_FALSE(pattern.value().matches(literal + "x")) << literal;
    }
    // Bytes that are not UTF-8, among them an overlong "K" (C1 8B), stand for themselves.
    for (const std::string literal : {"/x/\xc1\x8bmp", "/x/caf\xe9", "/x/\xed\xa0\x80", "/x/\xc0\xae\xc0\xae"}) {
        auto pattern = glob_pattern::compile(hearth::glob_escape(literal), path_options);
        ASSERT_TRUE(pattern.ok());
        EXPECT_TRUE(pattern.value().matches(literal)) << literal;
    }
    // Escaped bytes stand only for themselves and are never treated as the plain characters they
    // might resemble.
    EXPECT_FALSE(glob_pattern::compile("/x/Kmp", path_options).value().matches("/x/\xc1\x8bmp"));
    EXPECT_FALSE(glob_pattern::compile("/x/..", path_options).value().matches("/x/\xc0\xae\xc0\xae"));
    auto star = glob_pattern::compile(hearth::glob_escape("/home/*") + "/*", path_options);
    EXPECT_FALSE(star.value().matches("/home/u/f"));
    EXPECT_TRUE(star.value().matches("/home/*/f"));
}

}  // namespace
