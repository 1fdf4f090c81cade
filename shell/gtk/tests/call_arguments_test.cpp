/*
 * Checks read_call_arguments: the content type, not the shape of the body, decides between raw
 * bytes and parsed JSON.
 */
#include "shell_host.hpp"

#include <gtest/gtest.h>

namespace hearth::gtk {
namespace {

bytes of(std::string_view text) { return bytes(text.begin(), text.end()); }

TEST(ReadCallArguments, BytesStayBytesAndJsonIsParsed) {
    const bytes raw = {0x00, 0xff, '[', '1', ']', 0x7b};
    auto as_bytes = read_call_arguments("application/octet-stream", bytes(raw));
    ASSERT_TRUE(as_bytes);
    ASSERT_TRUE(std::holds_alternative<bytes>(*as_bytes));
    EXPECT_EQ(std::get<bytes>(*as_bytes), raw);

    // A byte body that happens to look like JSON is still bytes.
    auto json_looking = read_call_arguments("application/octet-stream", of("{\"name\":\"x\"}"));
    ASSERT_TRUE(json_looking);
    EXPECT_TRUE(std::holds_alternative<bytes>(*json_looking));

    auto parsed = read_call_arguments("application/json", of("{\"name\":\"World\"}"));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(std::get<json>(*parsed), json({{"name", "World"}}));

    // An empty JSON body reads as an empty object rather than as an error.
    auto empty = read_call_arguments("application/json", {});
    ASSERT_TRUE(empty);
    EXPECT_EQ(std::get<json>(*empty), json::object());

    // Truncated JSON is rejected, and so is a body whose content type is empty.
    EXPECT_FALSE(read_call_arguments("application/json", of("{\"name\":")));
    EXPECT_FALSE(read_call_arguments("", of("not json")));
}

}  // namespace
}  // namespace hearth::gtk
