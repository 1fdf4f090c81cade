/*
 * Checks percent_encode against a table whose second column lists bytes to keep beyond letters,
 * digits and '-._~'. It also checks that percent_decode turns every result back into the input.
 */
#include "hearth/percent_encode.hpp"

#include <gtest/gtest.h>

#include "hearth/percent_decode.hpp"

namespace {

using hearth::percent_decode;
using hearth::percent_encode;

TEST(PercentEncode, EscapesAllButTheUnreservedAndTheKeptBytes) {
    struct row {
        std::string in;
        std::string_view kept;
        const char* out;
    };
    // Escapes use uppercase hex, and '%' itself is escaped. A NUL byte and high bytes are escaped
    // one byte at a time, with no UTF-8 awareness.
    const row rows[] = {
        {"aZ09-._~", "", "aZ09-._~"},
        {"a b", "", "a%20b"},
        {"/home/ada/my file.png", "/", "/home/ada/my%20file.png"},
        {"/home/ada", "", "%2Fhome%2Fada"},
        {"it's (1)!*", hearth::uri_component_marks, "it's%20(1)!*"},
        {"it's", "", "it%27s"},
        {"100%", "", "100%25"},
        {"\xC3\xA9", "", "%C3%A9"},
        {std::string("a\0b", 3), "", "a%00b"},
        {"\x7F\xFF", "", "%7F%FF"},
        {"#?&=+", "/", "%23%3F%26%3D%2B"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(percent_encode(r.in, r.kept), r.out) << r.in;
        EXPECT_EQ(percent_decode(percent_encode(r.in, r.kept)), r.in) << r.in;
    }
}

}  // namespace
