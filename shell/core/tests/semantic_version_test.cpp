/*
 * Checks parse_semantic_version on texts that must parse, comparing each part, and on texts that
 * must be refused.
 */
#include <gtest/gtest.h>

#include "hearth/semantic_version.hpp"

namespace hearth {
namespace {

TEST(parse_semantic_version, reads_the_parts_of_a_valid_version) {
    struct valid_case {
        const char* text;
        std::uint64_t major, minor, patch;
        const char* pre;
        const char* build;
    };
    // The largest row is 2^64 - 1, the top of std::uint64_t. Build metadata may have leading zeros
    // ('001'), but a numeric pre-release part may not, as '0.1.0-01' below shows.
    const valid_case cases[] = {
        {"0.1.0", 0, 1, 0, "", ""},
        {"1.0.0-alpha.1", 1, 0, 0, "alpha.1", ""},
        {"1.0.0-0.3.7", 1, 0, 0, "0.3.7", ""},
        {"1.0.0-x-y-z.--", 1, 0, 0, "x-y-z.--", ""},
        {"1.0.0+20130313144700", 1, 0, 0, "", "20130313144700"},
        {"1.0.0-beta+exp.sha.5114f85", 1, 0, 0, "beta", "exp.sha.5114f85"},
        {"1.0.0+001", 1, 0, 0, "", "001"},
        {"18446744073709551615.0.0", 18446744073709551615u, 0, 0, "", ""},
    };
    for (const auto& c : cases) {
        auto parsed = parse_semantic_version(c.text);
        ASSERT_TRUE(parsed) << c.text << ": " << parsed.failure().message;
        EXPECT_EQ(parsed.value().major, c.major) << c.text;
        EXPECT_EQ(parsed.value().minor, c.minor) << c.text;
        EXPECT_EQ(parsed.value().patch, c.patch) << c.text;
        EXPECT_EQ(parsed.value().pre_release, c.pre) << c.text;
        EXPECT_EQ(parsed.value().build_metadata, c.build) << c.text;
    }
}

TEST(parse_semantic_version, refuses_what_the_grammar_does_not_allow) {
    // Refused: too few or too many parts, leading zeros, a 'v' prefix, empty pre-release or build
    // text, empty identifiers, '_', a second '+', surrounding spaces, a sign, and 2^64, which
    // overflows.
    for (const char* text :
         {"", "0.1", "0.1.0.0", "01.1.0", "0.01.0", "0.1.00", "v0.1.0", "0.1.0-", "0.1.0+", "0.1.0-01", "0.1.0-a..b",
          "0.1.0-a_b", "0.1.0+a+b", " 0.1.0", "0.1.0 ", "0.-1.0", "18446744073709551616.0.0", "0..0"}) {
        EXPECT_FALSE(parse_semantic_version(text)) << '"' << text << '"';
    }
}

}  // namespace
}  // namespace hearth
