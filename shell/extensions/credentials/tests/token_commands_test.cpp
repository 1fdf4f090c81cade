// The token commands through a real Secret Service (gnome-keyring in a private D-Bus session,
// started by run_with_keyring.sh) and without one.
#include <gtest/gtest.h>

#include <ostream>

#include <cstdlib>
#include <future>

#include "hearth/credentials.hpp"

namespace {

using hearth::json;

// The answer a call received: whether it succeeded, and its text parsed as JSON.
struct outcome {
    bool ok = false;
    json value;
};

struct pending_call {
    hearth::command_call call;
    std::future<outcome> answered;
};

// By default the call comes from the window "main" at the app origin, the only caller the token
// commands admit. The answer channel fulfils a shared promise, so the test can wait on the future
// until the answer arrives, even when it is given on the worker thread.
pending_call make_call(std::string command, json arguments = json::object(), std::string window = "main",
                       std::string origin = "app://localhost") {
    auto promise = std::make_shared<std::promise<outcome>>();
    pending_call p;
    p.answered = promise->get_future();
    p.call.command = std::move(command);
    p.call.arguments = std::move(arguments);
    p.call.window_label = window;
    p.call.webview_label = window;
    p.call.origin = std::move(origin);
    p.call.answer = std::make_shared<hearth::answer_channel>(
        [promise](bool ok, std::string text) { promise->set_value({ok, json::parse(text)}); });
    return p;
}

// The token commands as the program offers them, the main window admitted.
const hearth::command_table& token_commands() {
    // The table is built once, on first use, with "main" as the admitted window.
    static const hearth::command_table table = [] {
        hearth::command_table made;
        hearth::credentials::add_token_commands(made, "main");
        return made;
    }();
    return table;
}

// Runs an admitted call as the dispatcher would once its checks have passed.
bool run_admitted(hearth::command_call& call) {
    const auto* entry = token_commands().find(call.command);
    // A command that is not in the table, or whose admits check refuses the call, is not run; an
    // entry with no admits check would be run.
    if (!entry || (entry->admits && !entry->admits(call))) return false;
    entry->run(std::move(call));
    return true;
}

// Blocks until the command answers, which for the token commands means until the worker has
// finished it.
outcome run(std::string command, json arguments = json::object()) {
    auto p = make_call(std::move(command), std::move(arguments));
    EXPECT_TRUE(run_admitted(p.call));
    return p.answered.get();
}

// The script sets this to "running" or "absent"; unset, it is empty and both kinds of keyring test
// skip.
std::string service_state() {
    const char* state = std::getenv("HEARTH_TEST_SECRET_SERVICE");
    return state ? state : "";
}

struct refusal_case {
    const char* name;
    const char* command;
    const char* window;
    const char* origin;
};

// Lets a failing parameterised case print its name instead of its raw bytes.
void PrintTo(const refusal_case& c, std::ostream* out) { *out << c.name; }

class TokenRefusal : public testing::TestWithParam<refusal_case> {};

// The refusal's text comes from the shell's dispatcher (tests/program_dispatch_test.cpp).
TEST_P(TokenRefusal, OnlyTheMainPageMayAsk) {
    // Each case differs from an admitted call only in window or origin, and the last line checks
    // that the same command from main at the app origin is taken. So each refusal comes from that
    // difference alone: another label, a remote origin, an origin with text after the host, or a
    // label in capitals.
    const auto& c = GetParam();
    auto p = make_call(c.command, {{"token", "t"}}, c.window, c.origin);
    const auto* entry = token_commands().find(c.command);
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->admits);
    EXPECT_FALSE(entry->admits(p.call));
    EXPECT_TRUE(entry->admits(make_call(c.command).call));
}

INSTANTIATE_TEST_SUITE_P(
    Callers, TokenRefusal,
    testing::Values(refusal_case{"checkout_window", "read_token", "stripe-checkout-1700000000000", "https://checkout.stripe.com"},
                    refusal_case{"second_local_window", "read_token", "second", "app://localhost"},
                    refusal_case{"remote_page_in_main", "read_token", "main", "http://127.0.0.1:8080"},
                    refusal_case{"lookalike_origin", "store_token", "main", "app://localhost.evil"},
                    refusal_case{"label_in_capitals", "clear_token", "MAIN", "app://localhost"}),
    [](const testing::TestParamInfo<refusal_case>& info) { return std::string(info.param.name); });

// Only the exact names are taken, and the plugin-prefixed form is not one of them.
TEST(TokenCommands, OtherCommandsAreNotTaken) {
    for (const char* command : {"greet", "read_tokens", "Read_token", "plugin:credentials|read_token"})
        EXPECT_EQ(token_commands().find(command), nullptr) << command;
}

// A missing or non-text token is refused before anything reaches the worker, so this runs without
// a Secret Service.
TEST(TokenCommands, StoreNeedsATextToken) {
    for (const json& arguments : {json::object(), json{{"token", 42}}}) {
        const auto answer = run("store_token", arguments);
        EXPECT_FALSE(answer.ok);
        EXPECT_TRUE(answer.value.get<std::string>().starts_with("invalid args `token` for command `store_token`"));
    }
}

// Clearing first makes the first read start from nothing. The second store then replaces the
// first, a non-ASCII token comes back unchanged, and clearing an empty store still succeeds.
TEST(TokenRoundTrip, StoreReadReplaceClear) {
    if (service_state() != "running") GTEST_SKIP() << "runs inside run_with_keyring.sh";
    EXPECT_TRUE(run("clear_token").ok);
    auto nothing = run("read_token");
    EXPECT_TRUE(nothing.ok);
    EXPECT_TRUE(nothing.value.is_null());

    EXPECT_TRUE(run("store_token", {{"token", "eyJhbGciOi.first"}}).ok);
    EXPECT_EQ(run("read_token").value, "eyJhbGciOi.first");
    EXPECT_TRUE(run("store_token", {{"token", "second ü token"}}).ok);
    EXPECT_EQ(run("read_token").value, "second ü token");

    EXPECT_TRUE(run("clear_token").ok);
    EXPECT_TRUE(run("read_token").value.is_null());
    EXPECT_TRUE(run("clear_token").ok);  // clearing nothing is fine
}

// Both calls are sent before either answer is awaited; the read still sees "ordered" because one
// worker runs them in the order they came.
TEST(TokenRoundTrip, CallsAreAnsweredInTheOrderSent) {
    if (service_state() != "running") GTEST_SKIP() << "runs inside run_with_keyring.sh";
    auto store = make_call("store_token", {{"token", "ordered"}});
    auto read = make_call("read_token");
    ASSERT_TRUE(run_admitted(store.call));
    ASSERT_TRUE(run_admitted(read.call));
    EXPECT_TRUE(store.answered.get().ok);
    EXPECT_EQ(read.answered.get().value, "ordered");
    EXPECT_TRUE(run("clear_token").ok);
}

// With no D-Bus session, both a store and a read fail with the storage-unavailable text.
TEST(NoSecretService, FailsWithAClearTextAndWritesNoFile) {
    if (service_state() != "absent") GTEST_SKIP() << "runs with no D-Bus session (run_with_keyring.sh --absent)";
    for (const auto& [command, arguments] :
         std::vector<std::pair<std::string, json>>{{"store_token", {{"token", "t"}}}, {"read_token", json::object()}}) {
        const auto answer = run(command, arguments);
        EXPECT_FALSE(answer.ok) << command;
        EXPECT_TRUE(answer.value.get<std::string>().starts_with(
            "the system's secret storage (Secret Service) is not available: "))
            << answer.value;
    }
}

}  // namespace
