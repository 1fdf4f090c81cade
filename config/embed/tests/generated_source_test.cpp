/*
 * Checks the generated translation unit's literal escaping byte by byte, and that an empty folder
 * still yields a definition of orvanta::page_files() with no entry rows.
 */
#include "generated_source.hpp"

#include <gtest/gtest.h>

namespace {

struct literal_case {
    std::string bytes;
    std::string body;
};

TEST(string_literal_body, escapes_what_a_literal_cannot_hold_as_it_is) {
    // Quote, backslash and question mark become octal escapes like any non-printable byte, so one
    // rule covers every byte, including UTF-8 lead bytes such as \xc3 turning into \303.
    const literal_case cases[] = {
        {"/index.html", "/index.html"},
        {"say \"hi\"", "say \\042hi\\042"},
        {"a\\b", "a\\134b"},
        {"\?\?=", "\\077\\077="},  // no trigraph can form
        {std::string("\0"
                     "1",
                     2),
         "\\0001"},  // escapes are always three digits, so a digit may follow
        {"\n\t\x7f\xff", "\\012\\011\\177\\377"},
        {"caf\xc3\xa9", "caf\\303\\251"},
    };
    for (const literal_case& row : cases) EXPECT_EQ(orvanta::embed::string_literal_body(row.bytes), row.body);
}

TEST(generated_source, an_empty_folder_gives_an_empty_table) {
    const std::string source = orvanta::embed::generated_source({});
    EXPECT_NE(source.find("orvanta::page_files()"), std::string::npos);
    EXPECT_EQ(source.find("entries["), std::string::npos);
}

}  // namespace
