/*
 * Drives the built-in plugins through dispatch_call the way the bridge would, on a shell whose
 * access list grants only the commands listed in SetUp. The call helper dispatches one command and
 * expects exactly one answer, recorded synchronously. The tests cover answers from the app, path
 * and window queries, and granted commands that no built-in handles. They also cover
 * resolve_directory under a controlled environment, create_webview_window as it reaches the fake
 * backend, and the data channel, which serves each channel only to the page it was opened for.
 */
#include <gtest/gtest.h>

#include "hearth/data_channel.hpp"
#include "shell_fixture.hpp"

namespace hearth {
namespace {

using namespace hearth::testing;

// A shell whose access list grants the built-in commands tried here to the main window.
class builtin_plugins : public ::testing::Test {
protected:
    void SetUp() override {
        shell_builder builder = builder_with_fake(backend_record);
        // The invoke key is copied before the builder is moved into build_shell; every call must
        // carry it.
        key = builder.invoke_key;
        // Only these commands pass the access list; anything else is refused by the ACL, as the
        // last data-channel check shows.
        std::map<std::string, std::size_t> granted;
        // clang-format off
        for (const char* command :
             {"plugin:app|name", "plugin:app|version", "plugin:app|identifier", "plugin:app|hearth_version",
              "plugin:app|bundle_type", "plugin:app|register_listener", "plugin:path|join", "plugin:path|basename",
              "plugin:path|normalize", "plugin:path|is_absolute", "plugin:path|resolve_directory",
              "plugin:webview|create_webview_window", "plugin:webview|webview_size", "plugin:window|title",
              "plugin:window|is_resizable", "plugin:window|inner_size", "plugin:event|listen",
              "plugin:menu|new", "plugin:image|size", "plugin:resources|close"})
            // clang-format on
            granted[command] = 1;
        auto built = build_shell(std::move(builder), context_with(access_list_from(granted)));
        ASSERT_TRUE(built) << built.failure().message;
        app = std::move(built.value());
    }

    // If no answer arrived, this returns a false-with-null answer rather than reading the last
    // element of an empty vector, so the failure stays readable.
    delivered_answer call(std::string command, call_arguments arguments, std::string window = "main") {
        answer_recorder recorder;
        app->dispatch_call(make_call(std::move(command), std::move(arguments), recorder, key, std::move(window)));
        EXPECT_EQ(recorder.count(), 1u);
        return recorder.count() ? recorder.last() : delivered_answer{false, nullptr};
    }

    // Shared with the fake backend, so tests can read the windows it was asked to create and set
    // the answer it gives.
    std::shared_ptr<fake_backend_record> backend_record = std::make_shared<fake_backend_record>();
    std::unique_ptr<shell_application> app;
    std::string key;
};

struct answer_case {
    const char* command;
    json arguments;
    bool ok;
    json answer;
};

// Granted commands that no built-in handles fail with an error naming the bare command. Argument
// errors name the key and command and then carry either a missing-key message or the JSON
// library's type error. In join, "../b.png" cancels "a"; normalize drops ".", "b/.." and the
// trailing slash. window title without a label uses the calling window, main.
TEST_F(builtin_plugins, answer_the_cheap_queries_and_not_found_for_the_rest) {
    const answer_case cases[] = {
        {"plugin:app|name", json::object(), true, "Probe"},
        {"plugin:app|version", json::object(), true, "1.2.3"},
        {"plugin:app|identifier", json::object(), true, "org.example.probe"},
        {"plugin:app|hearth_version", json::object(), true, std::string(shell_version)},
        {"plugin:app|bundle_type", json::object(), true, nullptr},
        {"plugin:app|register_listener", json::object(), false, "Command register_listener not found"},
        {"plugin:path|join", {{"paths", {"/home/u", "a", "../b.png"}}}, true, "/home/u/b.png"},
        {"plugin:path|join",
         {{"paths", "/home"}},
         false,
         "invalid args `paths` for command `join`: [json.exception.type_error.302] type must be array, but is string"},
        {"plugin:path|basename", {{"path", "/a/photo.png"}, {"ext", ".png"}}, true, "photo"},
        {"plugin:path|basename", {{"path", "/a/photo.png"}}, true, "photo.png"},
        {"plugin:path|normalize", {{"path", "/a/./b/../c/"}}, true, "/a/c"},
        {"plugin:path|normalize", json::object(), false,
         "invalid args `path` for command `normalize`: command normalize missing required key path"},
        {"plugin:path|is_absolute", {{"path", "rel/x"}}, true, false},
        {"plugin:window|title", json::object(), true, "Probe window"},
        {"plugin:window|title", {{"label", "main"}}, true, "Probe window"},
        {"plugin:window|title", {{"label", "elsewhere"}}, false, "window not found"},
        {"plugin:window|is_resizable", json::object(), true, true},
        {"plugin:window|inner_size", json::object(), false, "Command inner_size not found"},
        {"plugin:webview|webview_size", json::object(), false, "Command webview_size not found"},
        {"plugin:event|listen", {{"event", "x"}}, false, "Command listen not found"},
        {"plugin:menu|new", json::object(), false, "Command new not found"},
        {"plugin:image|size", json::object(), false, "Command size not found"},
        {"plugin:resources|close", {{"rid", 7}}, false, "resource id 7 is invalid"},
    };
    for (const auto& c : cases) {
        auto answer = call(c.command, c.arguments);
        // The command and arguments are printed so a failing row can be identified.
        EXPECT_EQ(answer.ok, c.ok) << c.command << " " << c.arguments.dump();
        EXPECT_EQ(answer.value, c.answer) << c.command << " " << c.arguments.dump();
    }
}

// Sets HOME and XDG_DATA_HOME so the expected folders are fixed. A known directory code resolves
// under them; with a path, the data folder gets the app identifier and then the path appended. An
// unknown code, or one that is not a number, is refused.
TEST_F(builtin_plugins, resolve_directory_names_the_folder_of_a_base_directory) {
    const char* saved_home = std::getenv("HOME");
    const char* saved_data = std::getenv("XDG_DATA_HOME");
    setenv("HOME", "/home/probe", 1);
    setenv("XDG_DATA_HOME", "/home/probe/data", 1);
    const answer_case cases[] = {
        {"plugin:path|resolve_directory", {{"directory", 21}}, true, "/home/probe"},
        {"plugin:path|resolve_directory",
         {{"directory", 14}, {"path", "saved/a.png"}},
         true,
         "/home/probe/data/org.example.probe/saved/a.png"},
        {"plugin:path|resolve_directory", {{"directory", 99}}, false, "unknown base directory 99"},
        {"plugin:path|resolve_directory",
         {{"directory", "home"}},
         false,
         "invalid args `directory` for command `resolve_directory`: [json.exception.type_error.302] type must be "
         "number, but is string"},
    };
    for (const auto& c : cases) {
        auto answer = call(c.command, c.arguments);
        EXPECT_EQ(answer.ok, c.ok) << c.arguments.dump();
        EXPECT_EQ(answer.value, c.answer) << c.arguments.dump();
    }
    // Restores each variable, or unsets it if it was absent, so later tests see the environment as
    // it was.
    saved_home ? setenv("HOME", saved_home, 1) : unsetenv("HOME");
    saved_data ? setenv("XDG_DATA_HOME", saved_data, 1) : unsetenv("XDG_DATA_HOME");
}

// The options object is read into a window_definition and passed to the backend, and the command
// answers null on success.
TEST_F(builtin_plugins, create_webview_window_opens_the_read_definition) {
    // clang-format off
    auto answer = call("plugin:webview|create_webview_window",
                       json{{"options", {{"label", "stripe-checkout-1"}, {"url", "https://pay.example.com/"},
                                         {"title", "Checkout"}, {"width", 520}, {"height", 840}}}});
    // clang-format on
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(answer.value, nullptr);
    ASSERT_EQ(backend_record->created_windows.size(), 1u);
    const window_definition& opened = backend_record->created_windows[0];
    EXPECT_EQ(opened.label, "stripe-checkout-1");
    // The https address is read as an external URL.
    EXPECT_TRUE(opened.url.external);
    EXPECT_EQ(opened.width, 520);
    EXPECT_EQ(opened.height, 840);
    EXPECT_TRUE(opened.create);
}

TEST_F(builtin_plugins, create_webview_window_answers_the_readers_or_the_backends_error) {
    auto unknown = call("plugin:webview|create_webview_window", json{{"options", {{"label", "w"}, {"colour", 1}}}});
    EXPECT_FALSE(unknown.ok);
    EXPECT_TRUE(unknown.value.get<std::string>().starts_with("unknown key `colour`, expected one of `label`"));

    auto missing = call("plugin:webview|create_webview_window", json{{"label", "w"}});
    EXPECT_EQ(missing.value,
              "invalid args `options` for command `create_webview_window`: command create_webview_window missing "
              "required key options");

    backend_record->create_window_answer = error{"a window labelled w exists already"};
    auto refused = call("plugin:webview|create_webview_window", json{{"options", {{"label", "w"}}}});
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.value, "a window labelled w exists already");
    // A count of one shows that only the third call reached the backend. The first two were
    // stopped while their arguments were read, and the backend's refusal is passed back unchanged.
    EXPECT_EQ(backend_record->created_windows.size(), 1u);
}

// A width of 1e300, a negative height or an x of 1e10 each fail while the options are read, so the
// backend is never asked.
TEST_F(builtin_plugins, create_webview_window_refuses_a_size_no_window_could_have_and_opens_nothing) {
    for (const json& options : {json{{"label", "w"}, {"width", 1e300}}, json{{"label", "w"}, {"height", -840}},
                                json{{"label", "w"}, {"x", 1e10}, {"y", 0}}}) {
        auto answer = call("plugin:webview|create_webview_window", json{{"options", options}});
        EXPECT_FALSE(answer.ok) << options.dump();
        EXPECT_TRUE(answer.value.get<std::string>().starts_with("invalid value for key `")) << answer.value;
    }
    EXPECT_TRUE(backend_record->created_windows.empty());
}

TEST_F(builtin_plugins, data_channel_serves_its_messages_only_to_the_page_it_was_opened_for) {
    // The built-in plugin is looked up by name and cast to reach open, push and close directly.
    auto* channels = dynamic_cast<data_channel_plugin*>(app->find_plugin(data_channel_plugin_name));
    ASSERT_NE(channels, nullptr);
    answer_recorder unused;
    // This call is never dispatched, so its recorder stays unused; it only serves as the owner
    // passed to open.
    auto owner = make_call("plugin:probe|x", json::object(), unused, key, "main");
    std::uint64_t id = channels->open(owner);
    channels->push(id, json{{"chunk", 1}});
    channels->push(id, "two");
    const std::string fetch(data_channel_fetch_command);

    // A fetch from another window gets the same "not found" as an unknown id.
    auto other = call(fetch, json{{"id", id}}, "other");
    EXPECT_FALSE(other.ok);
    EXPECT_EQ(other.value, "channel " + std::to_string(id) + " not found");
    // Messages come out one per fetch in push order; an empty channel answers null.
    EXPECT_EQ(call(fetch, json{{"id", id}}).value, (json{{"chunk", 1}}));
    EXPECT_EQ(call(fetch, json{{"id", id}}).value, "two");
    EXPECT_EQ(call(fetch, json{{"id", id}}).value, nullptr);
    channels->close(id);
    EXPECT_FALSE(call(fetch, json{{"id", id}}).ok);
    // A string id is refused even though it looks like a number.
    EXPECT_FALSE(call(fetch, json{{"id", "1"}}).ok);
    // The fetch command is admitted without being in the granted list, but other data-channel
    // commands still go through the ACL.
    EXPECT_EQ(call("plugin:data-channel|other", json::object()).value,
              "Command plugin:data-channel|other not allowed by ACL");
}

}  // namespace
}  // namespace hearth
