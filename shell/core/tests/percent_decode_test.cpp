/*
 * Checks that percent_decode turns each well-formed %XX escape into its byte and copies a lone
 * '%', a short escape or non-hex digits through unchanged.
 */
#include "hearth/percent_decode.hpp"

#include <gtest/gtest.h>

namespace {

using hearth::percent_decode;

TEST(PercentDecode, DecodesEscapesAndKeepsMalformedOnes) {
    struct row {
        const char* in;
        const char* out;
    };
    const row rows[] = {
        {"plugin%3Afs%7Cwrite_file", "plugin:fs|write_file"},
        {"greet", "greet"},
        {"%", "%"},
        {"%4", "%4"},
        {"%zz", "%zz"},
        {"a%20", "a "},
        {"%C3%A9", "\xC3\xA9"},
    };
    for (const auto& r : rows) EXPECT_EQ(percent_decode(r.in), r.out) << r.in;
}

}  // namespace
