#include <gtest/gtest.h>

#include "hearth/data_channel.hpp"
#include "shell_fixture.hpp"

namespace hearth {
namespace {

using namespace hearth::testing;

bool greet_like_handler(command_call& call) {
    if (call.command != "greet") return false;
    auto name = read_command_arg(call, "greet", "name");
    if (name) answer_ok(call, "Hello, " + name.value());
    else answer_error(call, name.failure().message);
    return true;
}

class dispatch : public ::testing::Test {
protected:
    void SetUp() override {
        shell_builder builder = builder_with_fake(std::make_shared<fake_backend_record>());
        register_plugin(builder, std::make_unique<probe_plugin>("probe", std::vector<std::string>{"echo", "throws"}, seen));
        set_command_handler(builder, greet_like_handler);
        key = builder.invoke_key;
        auto access = access_list_from({{"plugin:probe|echo", 3},
                                        {"plugin:probe|unoffered", 1},
                                        {"plugin:probe|throws", 1},
                                        {"plugin:ghost|run", 1}});
        auto built = build_shell(std::move(builder), context_with(access));
        ASSERT_TRUE(built) << built.failure().message;
        app = std::move(built.value());
    }

    std::shared_ptr<probe_plugin::record> seen = std::make_shared<probe_plugin::record>();
    std::unique_ptr<shell_application> app;
    std::string key;
};

struct dispatch_case {
    const char* what;
    std::string command;
    call_arguments arguments;
    std::string window = "main";
    std::string origin = std::string(app_origin);
    bool ok;
    json answer;
};

TEST_F(dispatch, answers_every_call_exactly_once_with_the_right_text) {
    const json hello = {{"name", "World"}};
    const std::string remote = "http://127.0.0.1:8080";
    const std::vector<dispatch_case> cases = {
        {"own command", "greet", hello, "main", std::string(app_origin), true, "Hello, World"},
        {"own command from any window and page", "greet", hello, "stripe-checkout-1", remote, true, "Hello, World"},
        {"own command given a byte body", "greet", bytes{104, 105}, "main", std::string(app_origin), false,
         "invalid args `name` for command `greet`: command greet expected a value for key name but the IPC call "
         "used a bytes payload"},
        {"own command in another case", "Greet", hello, "main", std::string(app_origin), false, "Command Greet not found"},
        {"own command with a trailing blank", "greet ", hello, "main", std::string(app_origin), false,
         "Command greet  not found"},
        {"unknown own command", "launch", hello, "main", std::string(app_origin), false, "Command launch not found"},
        {"prefix in another case goes to the handler", "Plugin:probe|echo", hello, "main", std::string(app_origin),
         false, "Command Plugin:probe|echo not found"},
        {"granted plugin command", "plugin:probe|echo", hello, "main", std::string(app_origin), true, hello},
        {"granted command from another window", "plugin:probe|echo", hello, "other", std::string(app_origin), false,
         "Command plugin:probe|echo not allowed by ACL"},
        {"granted command from a remote page", "plugin:probe|echo", hello, "main", remote, false,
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
        {"granted command the plugin does not offer", "plugin:probe|unoffered", hello, "main",
         std::string(app_origin), false, "Command unoffered not found"},
        {"plugin command that throws", "plugin:probe|throws", hello, "main", std::string(app_origin), false,
         "probe failed"},
        {"data-channel fetch is not tested against the list", std::string(data_channel_fetch_command),
         json{{"id", 99}}, "other", remote, false, "channel 99 not found"},
    };
    for (const auto& c : cases) {
        answer_recorder recorder;
        app->dispatch_call(make_call(c.command, c.arguments, recorder, key, c.window, c.origin));
        ASSERT_EQ(recorder.count(), 1u) << c.what;
        EXPECT_EQ(recorder.last().ok, c.ok) << c.what;
        EXPECT_EQ(recorder.last().value, c.answer) << c.what;
    }
    EXPECT_EQ(seen->handled, (std::vector<std::string>{"echo", "throws"}));
}

TEST_F(dispatch, hands_the_plugin_copies_of_the_kept_entries) {
    answer_recorder recorder;
    app->dispatch_call(make_call("plugin:probe|echo", json::object(), recorder, key));
    ASSERT_EQ(seen->grant_counts, (std::vector<std::size_t>{3}));
}

TEST_F(dispatch, drops_a_call_with_a_wrong_invoke_key_and_reports_it_without_the_key) {
    for (std::string wrong : {std::string(), key.substr(1), key + "0", std::string(32, '0')}) {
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
