/*
 * Tests the program's own command table from app_commands by running one call through it and
 * capturing the reply. The helpers build an admitted call at the app origin whose answer channel
 * parses the reply text as JSON into a shared slot, then read that slot after the entry runs.
 * greet must echo the name verbatim or give the argument error texts. Names must match exactly.
 * The three token commands are present, but their admits check passes only the main window.
 */
#include <gtest/gtest.h>

#include <optional>

#include "hearth/asset_server.hpp"
#include "lib.hpp"

namespace orvanta {
namespace {

using hearth::json;

// ok is the reply's success flag; value is its text parsed as JSON.
struct answer {
    bool ok;
    json value;
};

// window fills both the window and web-view labels. The answer channel writes into given, so a
// reply that isn't valid JSON throws from json::parse.
hearth::command_call call_of(std::string command, hearth::call_arguments arguments, const std::string& window,
                             const std::shared_ptr<std::optional<answer>>& given) {
    hearth::command_call call;
    call.command = std::move(command);
    call.arguments = std::move(arguments);
    call.window_label = window;
    call.webview_label = window;
    call.origin = std::string(hearth::app_origin);
    call.answer = std::make_shared<hearth::answer_channel>([given](bool ok, const std::string& text) {
        *given = answer{ok, json::parse(text)};
    });
    return call;
}

// Runs one admitted call of the program's commands: whether it has the command, and the answer.
std::pair<bool, std::optional<answer>> handle(std::string command, hearth::call_arguments arguments,
                                              const std::string& window = "main") {
    // Builds a fresh table per call. An unknown command returns {false, nullopt} without running
    // anything, and handle reads the slot right after run, expecting the answer by then.
    auto given = std::make_shared<std::optional<answer>>();
    const hearth::command_table commands = app_commands();
    const auto* entry = commands.find(command);
    if (!entry) return {false, std::nullopt};
    entry->run(call_of(std::move(command), std::move(arguments), window, given));
    return {true, *given};
}

// The name passes through unescaped: quotes, backslashes, control characters and non-ASCII text
// come back as given, and an empty name gives "Hello, !".
TEST(greet, answers_the_greeting_with_the_name_unchanged) {
    const std::pair<std::string, std::string> names[] = {
        {"World", "Hello, World! You've been greeted from Native!"},
        {"", "Hello, ! You've been greeted from Native!"},
        {"say \"hi\"", "Hello, say \"hi\"! You've been greeted from Native!"},
        {"C:\\dir\\n", "Hello, C:\\dir\\n! You've been greeted from Native!"},
        {"Zoë 山田 🙂", "Hello, Zoë 山田 🙂! You've been greeted from Native!"},
        {"line\nbreak\ttab", "Hello, line\nbreak\ttab! You've been greeted from Native!"},
    };
    for (const auto& [name, greeting] : names) {
        auto [taken, given] = handle("greet", json{{"name", name}});
        ASSERT_TRUE(taken && given) << name;
        EXPECT_TRUE(given->ok);
        EXPECT_EQ(given->value, greeting);
    }
}

TEST(greet, ignores_extra_arguments_and_is_served_to_any_window) {
    auto [taken, given] = handle("greet", json{{"name", "A"}, {"name2", "B"}, {"x", 1}}, "stripe-checkout-17");
    ASSERT_TRUE(taken && given);
    EXPECT_EQ(given->value, "Hello, A! You've been greeted from Native!");
}

// A missing key, a wrong-case key, an array or a bare string all give the missing-key text. A
// bytes payload has its own text. A wrong type gives the JSON type_error 302 naming the actual
// type, with integers and floats both "number".
TEST(greet, rejects_bad_arguments_with_the_argument_error_texts) {
    const std::string prefix = "invalid args `name` for command `greet`: ";
    const std::string missing = prefix + "command greet missing required key name";
    const std::string mismatch = prefix + "[json.exception.type_error.302] type must be string, but is ";
    const std::pair<hearth::call_arguments, std::string> cases[] = {
        {json::object(), missing},
        {json{{"Name", "x"}}, missing},
        {json::array({"x"}), missing},
        {json("x"), missing},
        {hearth::bytes{0x57, 0x6f},
         prefix + "command greet expected a value for key name but the IPC call used a bytes payload"},
        {json{{"name", 42}}, mismatch + "number"},
        {json{{"name", 4.5}}, mismatch + "number"},
        {json{{"name", false}}, mismatch + "boolean"},
        {json{{"name", nullptr}}, mismatch + "null"},
        {json{{"name", json::array({"x"})}}, mismatch + "array"},
        {json{{"name", {{"first", "x"}}}}, mismatch + "object"},
    };
    for (const auto& [arguments, text] : cases) {
        auto [taken, given] = handle("greet", arguments);
        ASSERT_TRUE(taken && given) << text;
        EXPECT_FALSE(given->ok);
        EXPECT_EQ(given->value, text);
    }
}

// Case changes, blanks, prefixes and lookalike names are not found, and nothing is answered for
// them.
TEST(app_command_handler, offers_no_other_command) {
    for (const char* command : {"Greet", "greet ", " greet", "GREET", "plugin:greet", "greeting", "", "launch"}) {
        auto [taken, given] = handle(command, json{{"name", "World"}});
        EXPECT_FALSE(taken) << '"' << command << '"';
        EXPECT_FALSE(given.has_value()) << '"' << command << '"';
    }
}

// Their refusal's text comes from the dispatcher (program_dispatch_test.cpp).
TEST(app_command_handler, offers_the_token_commands_to_the_main_window_only) {
    const hearth::command_table commands = app_commands();
    for (const char* command : {"read_token", "store_token", "clear_token"}) {
        const auto* entry = commands.find(command);
        ASSERT_NE(entry, nullptr) << command;
        // admits must be set before it is called. "main" passes it and a checkout window's label
        // fails it.
        ASSERT_TRUE(entry->admits) << command;
        auto given = std::make_shared<std::optional<answer>>();
        EXPECT_TRUE(entry->admits(call_of(command, json::object(), "main", given))) << command;
        EXPECT_FALSE(entry->admits(call_of(command, json::object(), "stripe-checkout-1", given))) << command;
    }
}

}  // namespace
}  // namespace orvanta
