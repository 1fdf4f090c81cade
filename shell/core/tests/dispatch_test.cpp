/*
 * Drives shell_application::dispatch_call through a shell built with a fake backend, a probe
 * plugin, a body-streaming plugin and two of the app's own commands. SetUp builds the shell anew
 * for each test and keeps the invoke key the builder produced, which every admitted call must
 * present. An answer_recorder captures the replies, so tests check both how many answers came and
 * their exact text. Calls dropped for a wrong key or origin get no answer, only a line on standard
 * error. The probe plugin's shared record shows which of its commands actually ran.
 */
#include <gtest/gtest.h>

#include "hearth/data_channel.hpp"
#include "shell_fixture.hpp"

namespace hearth {
namespace {

using namespace hearth::testing;

// Answers either a greeting or the failure message read_command_arg produced; the tests compare
// those messages word for word, so they pin down its wording.
void greet_like(command_call call) {
    auto name = read_command_arg(call, "greet", "name");
    if (name) answer_ok(call, "Hello, " + name.value());
    else answer_error(call, name.failure().message);
}

// A body that counts the reads made of it, and announces the length it is given.
class counted_body final : public body_stream {
public:
    // The read counter is shared so the test can still see it after the body has been moved into
    // the call.
    explicit counted_body(std::shared_ptr<int> reads, std::optional<std::uint64_t> announced = std::nullopt)
        : reads_(std::move(reads)), announced_(announced) {}
    // Each read bumps the counter and reports zero bytes, which ends any reading loop at once; any
    // non-zero count proves a read took place.
    void read(std::span<std::uint8_t>, std::function<void(result<std::size_t>)> done) override {
        ++*reads_;
        done(std::size_t{0});
    }
    // Lets a test announce a size without supplying any bytes.
    std::optional<std::uint64_t> length() const override { return announced_; }

private:
    std::shared_ptr<int> reads_;
    std::optional<std::uint64_t> announced_;
};

// Takes the body unread and answers how much of it it read itself.
class streaming_plugin final : public shell_plugin {
public:
    // "take" sets streams_body, so dispatch hands it the body unread. The command drains the body
    // 16 bytes at a time until a read fails or returns zero, then answers the total together with
    // the arguments. The arguments must hold JSON, or std::get throws.
    streaming_plugin() {
        commands_.add("take",
                      {.run =
                           [](command_call call) {
                               bytes all(16);
                               std::size_t total = 0;
                               for (;;) {
                                   const auto got = read_body_blocking(*call.body, all);
                                   if (!got || got.value() == 0) break;
                                   total += got.value();
                               }
                               answer_ok(call, {{"read", total}, {"arguments", std::get<json>(call.arguments)}});
                           },
                       .streams_body = true});
    }
    std::string_view name() const override { return "stream"; }
    const command_table& commands() const override { return commands_; }

private:
    command_table commands_;
};

class dispatch : public ::testing::Test {
protected:
    void SetUp() override {
        shell_builder builder = builder_with_fake(std::make_shared<fake_backend_record>());
        // The probe offers only "echo" and "throws" and records in seen each command it handles.
        register_plugin(builder,
                        std::make_unique<probe_plugin>("probe", std::vector<std::string>{"echo", "throws"}, seen));
        register_plugin(builder, std::make_unique<streaming_plugin>());
        // "greet" has no rule of its own, while "main_only" admits only the window labelled "main"
        // at the app origin.
        set_command_handler(builder,
                            command_table{
                                {"greet", {.run = greet_like}},
                                {"main_only", {.run = greet_like, .admits = only_window_at_app_origin("main")}},
                            });
        // Copied before the builder is moved into build_shell.
        key = builder.invoke_key;
        // "unoffered" is granted but not offered by the probe, and "ghost" is granted but no
        // plugin by that name is registered. This lets the tests tell an access-list refusal apart
        // from a lookup failure. The 3 given to echo reaches the plugin, as the grant test below
        // shows.
        auto access = access_list_from({{"plugin:probe|echo", 3},
                                        {"plugin:probe|unoffered", 1},
                                        {"plugin:probe|throws", 1},
                                        {"plugin:stream|take", 1},
                                        {"plugin:ghost|run", 1}});
        auto built = build_shell(std::move(builder), context_with(access));
        // An ASSERT in SetUp ends the test, so app is never null in a test body.
        ASSERT_TRUE(built) << built.failure().message;
        app = std::move(built.value());
    }

    std::shared_ptr<probe_plugin::record> seen = std::make_shared<probe_plugin::record>();
    std::unique_ptr<shell_application> app;
    std::string key;
};

// The window and origin defaults go unused here, because every row spells them out.
struct dispatch_case {
    const char* what;
    std::string command;
    call_arguments arguments;
    std::string window = "main";
    std::string origin = std::string(app_origin);
    bool ok;
    json answer;
};

// Every call, admitted or refused, gets exactly one answer. The refusal texts quote the command
// verbatim, including case and trailing blanks. Since "Plugin:" in another case is not the plugin
// prefix, that call goes to the app's own handler. The data-channel fetch skips the access list
// even from window "other" and fails only on the missing channel.
TEST_F(dispatch, answers_every_call_exactly_once_with_the_right_text) {
    const json hello = {{"name", "World"}};
    const std::vector<dispatch_case> cases = {
        {"own command", "greet", hello, "main", std::string(app_origin), true, "Hello, World"},
        {"own command from any window", "greet", hello, "stripe-checkout-1", std::string(app_origin), true,
         "Hello, World"},
        {"own command with a rule of its own", "main_only", hello, "main", std::string(app_origin), true,
         "Hello, World"},
        {"own command whose rule refuses the window", "main_only", hello, "stripe-checkout-1", std::string(app_origin),
         false, "Command main_only not allowed by ACL"},
        {"own command given a byte body", "greet", bytes{104, 105}, "main", std::string(app_origin), false,
         "invalid args `name` for command `greet`: command greet expected a value for key name but the IPC call "
         "used a bytes payload"},
        {"own command in another case", "Greet", hello, "main", std::string(app_origin), false,
         "Command Greet not found"},
        {"own command with a trailing blank", "greet ", hello, "main", std::string(app_origin), false,
         "Command greet  not found"},
        {"unknown own command", "launch", hello, "main", std::string(app_origin), false, "Command launch not found"},
        {"prefix in another case goes to the handler", "Plugin:probe|echo", hello, "main", std::string(app_origin),
         false, "Command Plugin:probe|echo not found"},
        {"granted plugin command", "plugin:probe|echo", hello, "main", std::string(app_origin), true, hello},
        {"granted command from another window", "plugin:probe|echo", hello, "other", std::string(app_origin), false,
         "Command plugin:probe|echo not allowed by ACL"},
        {"granted key with a trailing blank", "plugin:probe|echo ", hello, "main", std::string(app_origin), false,
         "Command plugin:probe|echo  not allowed by ACL"},
        {"ungranted command of a real plugin", "plugin:probe|other", hello, "main", std::string(app_origin), false,
         "Command plugin:probe|other not allowed by ACL"},
        {"ungranted command of no plugin", "plugin:nothing|x", hello, "main", std::string(app_origin), false,
         "Command plugin:nothing|x not allowed by ACL"},
        {"own command behind the prefix", "plugin:greet", hello, "main", std::string(app_origin), false,
         "Command plugin:greet not allowed by ACL"},
        {"granted command of a missing plugin", "plugin:ghost|run", hello, "main", std::string(app_origin), false,
         "plugin ghost not found"},
        {"granted command the plugin does not offer", "plugin:probe|unoffered", hello, "main", std::string(app_origin),
         false, "Command unoffered not found"},
        {"plugin command that throws", "plugin:probe|throws", hello, "main", std::string(app_origin), false,
         "probe failed"},
        {"data-channel fetch is not tested against the list", std::string(data_channel_fetch_command), json{{"id", 99}},
         "other", std::string(app_origin), false, "channel 99 not found"},
    };
    // A fresh recorder for each row keeps the count to that one call.
    for (const auto& c : cases) {
        answer_recorder recorder;
        app->dispatch_call(make_call(c.command, c.arguments, recorder, key, c.window, c.origin));
        ASSERT_EQ(recorder.count(), 1u) << c.what;
        EXPECT_EQ(recorder.last().ok, c.ok) << c.what;
        EXPECT_EQ(recorder.last().value, c.answer) << c.what;
    }
    // Of all the rows, only the admitted echo and throws calls reached the probe.
    EXPECT_EQ(seen->handled, (std::vector<std::string>{"echo", "throws"}));
}

// The plugin sees a single entry for this call, carrying the 3 that SetUp gave
// "plugin:probe|echo".
TEST_F(dispatch, hands_the_plugin_copies_of_the_kept_entries) {
    answer_recorder recorder;
    app->dispatch_call(make_call("plugin:probe|echo", json::object(), recorder, key));
    ASSERT_EQ(seen->grant_counts, (std::vector<std::size_t>{3}));
}

// The wrong keys are empty, one character short, one extra character, and 32 zeros. Each is
// dropped with no answer and never reaches the plugin. The report names the command but must never
// contain the real key.
TEST_F(dispatch, drops_a_call_with_a_wrong_invoke_key_and_reports_it_without_the_key) {
    for (const std::string& wrong : {std::string(), key.substr(1), key + "0", std::string(32, '0')}) {
        answer_recorder recorder;
        ::testing::internal::CaptureStderr();
        app->dispatch_call(make_call("plugin:probe|echo", json{{"a", 1}}, recorder, wrong));
        std::string report = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(recorder.count(), 0u);
        EXPECT_TRUE(seen->handled.empty());
        EXPECT_NE(report.find("plugin:probe|echo"), std::string::npos) << report;
        EXPECT_EQ(report.find(key), std::string::npos) << report;
    }
}

// Key, origin, access list, command and the command's own rule, in this order, all before the body.
TEST_F(dispatch, checks_every_call_in_one_pass_before_reading_its_body) {
    // An empty refusal marks a call that must be dropped unanswered; report is checked only in
    // that case.
    struct pass_case {
        const char* what;
        std::string command;
        std::string window = "main";
        std::string presented_key;
        call_source source = source_for(app_origin);
        std::optional<json> refusal;   // none: dropped unanswered
        const char* report = nullptr;  // what standard error says of a dropped call
    };
    // Used as the second field of the hand-built call_source rows.
    const std::string ipc = std::string(app_origin) + "/__hearth__/ipc";
    const std::vector<pass_case> cases = {
        {"wrong key", "plugin:probe|echo", "main", key.substr(0, 31) + "x", source_for(app_origin), std::nullopt,
         "invoke key is wrong"},
        {"empty key", "greet", "main", "", source_for(app_origin), std::nullopt, "invoke key is wrong"},
        {"remote page in the web view", "greet", "main", key, source_for("http://127.0.0.1:8080"), std::nullopt,
         "does not come from the app origin"},
        {"Origin header of another site", "plugin:probe|echo", "main", key,
         call_source{"http://127.0.0.1:9000", ipc, "app://localhost/index.html", true}, std::nullopt,
         "does not come from the app origin"},
        {"view opened on a remote page", "plugin:probe|echo", "main", key,
         call_source{std::nullopt, ipc, "app://localhost/index.html", false}, std::nullopt,
         "does not come from the app origin"},
        {"refused by the access list", "plugin:probe|echo", "other", key, source_for(app_origin),
         json("Command plugin:probe|echo not allowed by ACL")},
        {"not in the access list", "plugin:probe|nothing", "main", key, source_for(app_origin),
         json("Command plugin:probe|nothing not allowed by ACL")},
        {"granted but no such plugin", "plugin:ghost|run", "main", key, source_for(app_origin),
         json("plugin ghost not found")},
        {"granted but not offered", "plugin:probe|unoffered", "main", key, source_for(app_origin),
         json("Command unoffered not found")},
        {"unknown own command", "launch", "main", key, source_for(app_origin), json("Command launch not found")},
        {"refused by the command's own rule", "main_only", "other", key, source_for(app_origin),
         json("Command main_only not allowed by ACL")},
    };
    // Each call carries a counted_body, and its read count must stay zero whether the call is
    // refused or dropped. This shows every check runs before the body is touched.
    for (const auto& c : cases) {
        answer_recorder recorder;
        auto call = make_call(c.command, json::object(), recorder, c.presented_key, c.window);
        call.source = c.source;
        auto reads = std::make_shared<int>(0);
        call.body = std::make_shared<counted_body>(reads);
        ::testing::internal::CaptureStderr();
        app->dispatch_call(std::move(call));
        const std::string report = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(*reads, 0) << c.what;
        if (c.refusal) {
            ASSERT_EQ(recorder.count(), 1u) << c.what;
            EXPECT_FALSE(recorder.last().ok) << c.what;
            EXPECT_EQ(recorder.last().value, *c.refusal) << c.what;
        } else {
            EXPECT_EQ(recorder.count(), 0u) << c.what;
            EXPECT_NE(report.find(c.report), std::string::npos) << c.what << ": " << report;
            // Even a wrong-origin report with the right key must not print the key.
            EXPECT_EQ(report.find(key), std::string::npos) << report;
        }
    }
    EXPECT_TRUE(seen->handled.empty());
}

// The body is read only after admission, and the content type decides how. No content type parses
// as JSON, an empty JSON body yields no arguments, and octet-stream stays bytes. JSON is capped:
// 16 << 20 is 16,777,216 spaces plus the object, which is over the limit. A bytes body one byte
// over that limit is still accepted and reaches greet as bytes.
TEST_F(dispatch, reads_the_body_once_the_call_is_admitted) {
    struct body_case {
        const char* what;
        const char* content_type;
        std::string body;
        bool ok;
        json answer;
    };
    const std::vector<body_case> cases = {
        {"JSON", "application/json", R"({"name":"Ada"})", true, "Hello, Ada"},
        {"no content type is JSON", "", R"({"name":"Ada"})", true, "Hello, Ada"},
        {"an empty body is no arguments", "application/json", "", false,
         "invalid args `name` for command `greet`: command greet missing required key name"},
        {"bytes stay bytes", "application/octet-stream", R"({"name":"Ada"})", false,
         "invalid args `name` for command `greet`: command greet expected a value for key name but the IPC call "
         "used a bytes payload"},
        {"JSON that does not parse", "application/json", R"({"name":)", false, "the call's body is not valid JSON"},
        {"JSON past the limit", "application/json", std::string(16 << 20, ' ') + R"({"name":"Ada"})", false,
         "the call's JSON body is too large (more than 16 MiB)"},
        {"bytes have no such limit", "application/octet-stream", std::string((16 << 20) + 1, ' '), false,
         "invalid args `name` for command `greet`: command greet expected a value for key name but the IPC call "
         "used a bytes payload"},
    };
    for (const auto& c : cases) {
        answer_recorder recorder;
        auto call = make_call("greet", json::object(), recorder, key);
        // A placeholder string, so an answer naming "Ada" can only have come from the body.
        call.arguments = json("not read yet");
        call.content_type = c.content_type;
        call.body = memory_body(bytes(c.body.begin(), c.body.end()));
        app->dispatch_call(std::move(call));
        ASSERT_EQ(recorder.count(), 1u) << c.what;
        EXPECT_EQ(recorder.last().ok, c.ok) << c.what;
        EXPECT_EQ(recorder.last().value, c.answer) << c.what;
    }
}

// A length the page announces past the limit is refused before any byte is read or held.
TEST_F(dispatch, refuses_an_announced_json_body_past_the_limit_unread) {
    answer_recorder recorder;
    auto reads = std::make_shared<int>(0);
    auto call = make_call("greet", json::object(), recorder, key);
    // Announces 1 << 40 (1,099,511,627,776) bytes, far over 16 MiB. The call is refused on that
    // length alone, with no read made.
    call.body = std::make_shared<counted_body>(reads, std::uint64_t{1} << 40);
    app->dispatch_call(std::move(call));
    ASSERT_EQ(recorder.count(), 1u);
    EXPECT_EQ(recorder.last().value, "the call's JSON body is too large (more than 16 MiB)");
    EXPECT_EQ(*reads, 0);
}

TEST_F(dispatch, hands_a_streaming_command_the_body_unread) {
    answer_recorder recorder;
    // The 100 bytes given to make_call reach the command through its body. The answer counts 100
    // read even though the arguments are then reset to an empty object.
    auto call = make_call("plugin:stream|take", bytes(100, 7), recorder, key);
    call.arguments = json::object();
    app->dispatch_call(std::move(call));
    ASSERT_EQ(recorder.count(), 1u);
    EXPECT_EQ(recorder.last().value, (json{{"read", 100}, {"arguments", json::object()}}));
}

// With a null access list, a plugin command is refused by the access list before any plugin lookup
// happens.
TEST(dispatch_without_access_list, admits_no_plugin_command) {
    shell_builder builder = builder_with_fake(std::make_shared<fake_backend_record>());
    std::string key = builder.invoke_key;
    auto app = build_shell(std::move(builder), context_with(nullptr));
    ASSERT_TRUE(app);
    answer_recorder recorder;
    app.value()->dispatch_call(make_call("plugin:app|name", json::object(), recorder, key));
    ASSERT_EQ(recorder.count(), 1u);
    EXPECT_EQ(recorder.last().value, "Command plugin:app|name not allowed by ACL");
}

}  // namespace
}  // namespace hearth
