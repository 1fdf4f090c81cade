/*
 * Tests the answer channel that make_call wires to an answer_recorder, and read_command_arg. A
 * call is answered at most once: later answers are dropped, and a call destroyed unanswered
 * delivers nothing. Text that is not valid UTF-8 still arrives as a JSON string. read_command_arg
 * returns the string stored under a key. Otherwise it fails with a prefix naming the key and
 * command, followed by a missing-key message, a bytes-payload message or the JSON library's type
 * error.
 */
#include <gtest/gtest.h>

#include "call_fixture.hpp"

namespace hearth {
namespace {

using testing::answer_recorder;
using testing::make_call;

TEST(answer_channel, delivers_the_first_answer_only) {
    answer_recorder recorder;
    auto call = make_call("greet", json::object(), recorder, "key");
    answer_ok(call, "first");
    answer_error(call, "second");
    answer_ok(call, "third");
    ASSERT_EQ(recorder.count(), 1u);
    EXPECT_TRUE(recorder.last().ok);
    EXPECT_EQ(recorder.last().value, "first");
    // The channel reports itself answered after the first answer.
    EXPECT_TRUE(call.answer->answered());
}

TEST(answer_channel, dropped_unanswered_delivers_nothing) {
    answer_recorder recorder;
    { auto call = make_call("greet", json::object(), recorder, "key"); }
    EXPECT_EQ(recorder.count(), 0u);
}

TEST(answer_channel, text_that_is_not_utf8_still_gives_valid_json) {
    answer_recorder recorder;
    auto call = make_call("greet", json::object(), recorder, "key");
    // The 0xff byte is not valid UTF-8. The recorder parses every answer as JSON, so a recorded
    // string shows the text was turned into valid JSON.
    answer_error(call, std::string("bad \xff byte"));
    ASSERT_EQ(recorder.count(), 1u);
    EXPECT_FALSE(recorder.last().ok);
    EXPECT_TRUE(recorder.last().value.is_string());
}

struct argument_case {
    const char* what;
    call_arguments arguments;
    std::string expected;  // the whole answer, or the start of it when ending in "..."
};

TEST(read_command_arg, gives_the_text_or_the_exact_argument_error) {
    const std::string prefix = "invalid args `name` for command `greet`: ";
    const std::string missing = prefix + "command greet missing required key name";
    const std::string mismatch = prefix + "[json.exception.type_error.302] type must be string, but is ";
    // A top-level array, bare string or null reports a missing key rather than a type error. A
    // byte body gets its own message even when it is empty.
    const std::vector<argument_case> cases = {
        {"a text", json{{"name", "World"}}, "World"},
        {"an empty text", json{{"name", ""}}, ""},
        {"extra keys beside it", json{{"name", "x"}, {"other", 1}}, "x"},
        {"no such key", json{{"nom", "x"}}, missing},
        {"an empty object", json::object(), missing},
        {"an array", json::array({"World"}), missing},
        {"a bare string", json("World"), missing},
        {"null arguments", json(nullptr), missing},
        {"a byte body", bytes{1, 2, 3},
         prefix + "command greet expected a value for key name but the IPC call used a bytes payload"},
        {"an empty byte body", bytes{},
         prefix + "command greet expected a value for key name but the IPC call used a bytes payload"},
        {"a number", json{{"name", 5}}, mismatch + "number"},
        {"a boolean", json{{"name", true}}, mismatch + "boolean"},
        {"null", json{{"name", nullptr}}, mismatch + "null"},
        {"an array value", json{{"name", json::array()}}, mismatch + "array"},
        {"an object value", json{{"name", json::object()}}, mismatch + "object"},
    };
    for (const auto& c : cases) {
        answer_recorder recorder;
        auto call = make_call("greet", c.arguments, recorder, "key");
        auto read = read_command_arg(call, "greet", "name");
        EXPECT_EQ(read ? read.value() : read.failure().message, c.expected) << c.what;
    }
}

}  // namespace
}  // namespace hearth
