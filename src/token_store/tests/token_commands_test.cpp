// The token commands through a real Secret Service (gnome-keyring in a private D-Bus session,
// started by run_with_keyring.sh), without one, and with one that never answers.
#include <gtest/gtest.h>

#include <libsecret/secret.h>
#include <unistd.h>

#include <ostream>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <future>
#include <thread>

#include "token_store.hpp"

namespace {

using hearth::json;
using namespace std::chrono_literals;

// A program of the tests' own, so that nothing here depends on a real program's names.
hearth::app_config sample_program() {
    hearth::app_config config;
    config.product_name = "Sample";
    config.app_identifier = "org.example.sample";
    return config;
}

// Sets the program-wide filing once before any test, as start_shell_with does after building the
// context. Without it, every token command would answer that storage is unavailable.
class filed_under_the_sample_program : public testing::Environment {
public:
    void SetUp() override { orvanta::token_store::file_tokens_for(sample_program()); }
};
const auto* const filing = testing::AddGlobalTestEnvironment(new filed_under_the_sample_program);

// What a call was answered with: whether it succeeded, and the answer text parsed as JSON.
struct outcome {
    bool ok = false;
    json value;
};

struct pending_call {
    hearth::command_call call;
    std::future<outcome> answered;
};

pending_call make_call(std::string command, json arguments = json::object(), const std::string& window = "main",
                       std::string origin = "app://localhost") {
    auto promise = std::make_shared<std::promise<outcome>>();
    pending_call p;
    p.answered = promise->get_future();
    p.call.command = std::move(command);
    p.call.arguments = std::move(arguments);
    p.call.window_label = window;
    p.call.webview_label = window;
    p.call.origin = std::move(origin);
    // The promise is shared with the channel so it outlives this function, and the future in
    // pending_call receives the answer whenever the worker gives it.
    p.call.answer = std::make_shared<hearth::answer_channel>([promise](bool ok, const std::string& text) {
        promise->set_value({ok, json::parse(text)});
    });
    return p;
}

// The token commands as the program offers them, the main window admitted.
const hearth::command_table& token_commands() {
    // Built once and shared by every test, with the commands admitted for the window labelled main
    // only.
    static const hearth::command_table table = [] {
        hearth::command_table made;
        orvanta::token_store::add_token_commands(made, "main");
        return made;
    }();
    return table;
}

// Runs an admitted call as the dispatcher would once its checks have passed.
bool run_admitted(hearth::command_call& call) {
    const auto* entry = token_commands().find(call.command);
    // A command missing from the table, or one whose admits check refuses the call, is not run,
    // and the function gives false.
    if (!entry || (entry->admits && !entry->admits(call))) return false;
    entry->run(std::move(call));
    return true;
}

// Runs a call as if from the main page and blocks until the worker answers it.
outcome run(std::string command, json arguments = json::object()) {
    auto p = make_call(std::move(command), std::move(arguments));
    EXPECT_TRUE(run_admitted(p.call));
    return p.answered.get();
}

// Tells which Secret Service setup the harness started: running, absent or unanswered. When it is
// unset, every test that needs one of these setups skips.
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

void PrintTo(const refusal_case& c, std::ostream* out) { *out << c.name; }

class TokenRefusal : public testing::TestWithParam<refusal_case> {};

// The refusal's text comes from the shell's dispatcher (tests/program_dispatch_test.cpp).
TEST_P(TokenRefusal, OnlyTheMainPageMayAsk) {
    const auto& c = GetParam();
    auto p = make_call(c.command, {{"token", "t"}}, c.window, c.origin);
    const auto* entry = token_commands().find(c.command);
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->admits);
    EXPECT_FALSE(entry->admits(p.call));
    EXPECT_TRUE(entry->admits(make_call(c.command).call));
}

// Each case differs from an admitted call only in window label or origin. They cover another
// window, another origin in main, an origin that merely begins with the app origin, and a label
// that differs only in case, so matching is exact.
INSTANTIATE_TEST_SUITE_P(
    Callers, TokenRefusal,
    testing::Values(refusal_case{"checkout_window", "read_token", "stripe-checkout-1700000000000",
                                 "https://checkout.stripe.com"},
                    refusal_case{"second_local_window", "read_token", "second", "app://localhost"},
                    refusal_case{"remote_page_in_main", "read_token", "main", "http://127.0.0.1:8080"},
                    refusal_case{"lookalike_origin", "store_token", "main", "app://localhost.evil"},
                    refusal_case{"label_in_capitals", "clear_token", "MAIN", "app://localhost"}),
    [](const testing::TestParamInfo<refusal_case>& info) { return std::string(info.param.name); });

TEST(TokenFiling, IsNamedAfterTheProgramsIdentifierAndName) {
    const auto filing = orvanta::token_store::token_filing_for(sample_program());
    EXPECT_EQ(filing.schema_name, "org.example.sample.session");
    EXPECT_EQ(filing.item_label, "Sample remembered sign-in");
}

// Lookup is by exact name: near misses, another program command and a plugin-style name all find
// nothing.
TEST(TokenCommands, OtherCommandsAreNotTaken) {
    for (const char* command : {"greet", "read_tokens", "Read_token", "plugin:credentials|read_token"})
        EXPECT_EQ(token_commands().find(command), nullptr) << command;
}

TEST(TokenCommands, StoreNeedsATextToken) {
    // Both a missing token and a number are refused before anything reaches the worker, so this
    // test needs no Secret Service.
    for (const json& arguments : {json::object(), json{{"token", 42}}}) {
        const auto answer = run("store_token", arguments);
        EXPECT_FALSE(answer.ok);
        EXPECT_TRUE(answer.value.get<std::string>().starts_with("invalid args `token` for command `store_token`"));
    }
}

TEST(TokenRoundTrip, StoreReadReplaceClear) {
    if (service_state() != "running") GTEST_SKIP() << "runs inside run_with_keyring.sh";
    // Clearing first makes the read start from an empty store, whatever an earlier run left
    // behind.
    EXPECT_TRUE(run("clear_token").ok);
    auto nothing = run("read_token");
    EXPECT_TRUE(nothing.ok);
    EXPECT_TRUE(nothing.value.is_null());

    EXPECT_TRUE(run("store_token", {{"token", "eyJhbGciOi.first"}}).ok);
    EXPECT_EQ(run("read_token").value, "eyJhbGciOi.first");
    // A second store under the same schema and attribute replaces the first instead of adding an
    // item, and non-ASCII text comes back intact.
    EXPECT_TRUE(run("store_token", {{"token", "second ü token"}}).ok);
    EXPECT_EQ(run("read_token").value, "second ü token");

    EXPECT_TRUE(run("clear_token").ok);
    EXPECT_TRUE(run("read_token").value.is_null());
    EXPECT_TRUE(run("clear_token").ok);  // clearing nothing is fine
}

TEST(TokenRoundTrip, KeepsTheTokenUnderTheProgramsSchema) {
    if (service_state() != "running") GTEST_SKIP() << "runs inside run_with_keyring.sh";
    // The item is then read through libsecret with the schema name and attribute spelled out by
    // hand, so a change to either in token_filing_for or secret_store shows up here.
    ASSERT_TRUE(run("store_token", {{"token", "filed"}}).ok);
    // clang-format off
    const SecretSchema schema = {"org.example.sample.session", SECRET_SCHEMA_NONE,
                                 {{"purpose", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    // clang-format on
    gchar* found = secret_password_lookup_sync(&schema, nullptr, nullptr, "purpose", "session-token", nullptr);
    ASSERT_NE(found, nullptr);
    EXPECT_STREQ(found, "filed");
    secret_password_free(found);
    EXPECT_TRUE(run("clear_token").ok);
}

TEST(TokenRoundTrip, CallsAreAnsweredInTheOrderSent) {
    if (service_state() != "running") GTEST_SKIP() << "runs inside run_with_keyring.sh";
    auto store = make_call("store_token", {{"token", "ordered"}});
    auto read = make_call("read_token");
    // Both calls are queued before either answer is awaited. With a single worker the read runs
    // after the store and sees its token.
    ASSERT_TRUE(run_admitted(store.call));
    ASSERT_TRUE(run_admitted(read.call));
    EXPECT_TRUE(store.answered.get().ok);
    EXPECT_EQ(read.answered.get().value, "ordered");
    EXPECT_TRUE(run("clear_token").ok);
}

TEST(NoSecretService, FailsWithAClearTextAndWritesNoFile) {
    if (service_state() != "absent") GTEST_SKIP() << "runs with no D-Bus session (run_with_keyring.sh --absent)";
    for (const auto& [command, arguments] :
         std::vector<std::pair<std::string, json>>{{"store_token", {{"token", "t"}}}, {"read_token", json::object()}}) {
        // A write and a read must both fail with the storage-unavailable text when there is no
        // session bus.
        const auto answer = run(command, arguments);
        EXPECT_FALSE(answer.ok) << command;
        EXPECT_TRUE(answer.value.get<std::string>().starts_with(
            "the system's secret storage (Secret Service) is not available: "))
            << answer.value;
    }
}

// Takes the Secret Service's name on a connection of its own and drops every call sent to it, the
// way a service stuck behind a prompt leaves its callers waiting for the D-Bus timeout.
class unanswering_secret_service {
public:
    // Opens a private connection to the session bus instead of the shared one, so the filter and
    // the name belong to this object alone.
    unanswering_secret_service() {
        gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
        connection_ = g_dbus_connection_new_for_address_sync(
            address,
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, nullptr);
        g_free(address);
        if (!connection_) return;
        // The filter is in place before the name is requested, so no call arriving once the name
        // is owned gets through.
        g_dbus_connection_add_filter(connection_, drop_calls, &calls_, nullptr);
        GVariant* reply = g_dbus_connection_call_sync(
            connection_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
            g_variant_new("(su)", "org.freedesktop.secrets", 4u /* do not queue */), G_VARIANT_TYPE("(u)"),
            G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
        if (reply) {
            guint32 outcome = 0;
            g_variant_get(reply, "(u)", &outcome);
            // Only a reply of 1 counts. With do-not-queue, a name already held by another service
            // gives a different reply and leaves the object not ready.
            owns_name_ = outcome == 1;  // the primary owner
            g_variant_unref(reply);
        }
    }
    bool ready() const { return owns_name_; }
    // Waits (a little) until a caller is left waiting.
    bool holds_a_call() const {
        // Polls every 10 ms for up to 500 rounds, about 5 s.
        for (int i = 0; i < 500 && calls_ == 0; ++i) std::this_thread::sleep_for(10ms);
        return calls_ > 0;
    }

private:
    static GDBusMessage* drop_calls(GDBusConnection*, GDBusMessage* message, gboolean incoming, gpointer calls) {
        // Outgoing messages and incoming replies or signals pass unchanged, so this connection's
        // own RequestName still gets its reply.
        if (!incoming || g_dbus_message_get_message_type(message) != G_DBUS_MESSAGE_TYPE_METHOD_CALL) return message;
        ++*static_cast<std::atomic<int>*>(calls);
        // Dropping the reference and returning null discards the call, so its sender never gets a
        // reply.
        g_object_unref(message);
        return nullptr;
    }
    GDBusConnection* connection_ = nullptr;  // kept open until the process ends
    std::atomic<int> calls_ = 0;
    bool owns_name_ = false;
};

// Exit codes 3, 4 and 5 name the setup step that failed. Code 0 is reached only when exit()
// completes while the read still waits; a child stuck in teardown is killed by SIGALRM after 10 s
// and fails the expectation.
TEST(AtExit, ATokenCallTheServiceNeverAnswersDoesNotKeepTheProcessAlive) {
    if (service_state() != "unanswered") GTEST_SKIP() << "runs with run_with_keyring.sh --unanswered";
    // The threadsafe style re-runs the test binary for the child, so the worker thread and the
    // statics start fresh there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The shell ends the process with exit() once the window is closed; the call still waits for a
    // D-Bus timeout of about 25 s then. The alarm ends a process that waits for it.
    EXPECT_EXIT(
        {
            alarm(10);
            static unanswering_secret_service service;
            if (!service.ready()) std::_Exit(3);
            auto pending = make_call("read_token");
            if (!run_admitted(pending.call)) std::_Exit(5);
            if (!service.holds_a_call()) std::_Exit(4);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
