// The dialog commands against a scripted backend: what is asked, what is answered, what is admitted.
#include <gtest/gtest.h>

#include <ostream>

#include <deque>

#include "hearth/app_context.hpp"
#include "hearth/backend.hpp"
#include "hearth/dialog_plugin.hpp"
#include "hearth/fs_plugin.hpp"

namespace {

using hearth::json;

// Records each dialog request; the test answers it later.
class scripted_backend final : public hearth::backend {
public:
    // post and run do no scheduling, so anything the plugin posts runs inside the command call
    // itself.
    hearth::result<int> run(hearth::shell_application&) override { return 0; }
    void post(std::function<void()> task) override { task(); }
    void create_window(hearth::window_definition, std::function<void(hearth::result<void>)>) override {}
    // Each dialog method only stores the request and its callback, and a later request replaces
    // the earlier callback. A test plays the user's choice by calling save_done, open_done or
    // message_done.
    void save_dialog(hearth::save_dialog_request request,
                     std::function<void(std::optional<std::string>)> done) override {
        saves.push_back(std::move(request));
        save_done = std::move(done);
    }
    void open_dialog(hearth::open_dialog_request request,
                     std::function<void(std::optional<std::vector<std::string>>)> done) override {
        opens.push_back(std::move(request));
        open_done = std::move(done);
    }
    void message_dialog(hearth::message_dialog_request request, std::function<void(bool)> done) override {
        messages.push_back(std::move(request));
        message_done = std::move(done);
    }
    hearth::result<void> open_with_default_handler(const std::string&) override { return {}; }

    std::vector<hearth::save_dialog_request> saves;
    std::vector<hearth::open_dialog_request> opens;
    std::vector<hearth::message_dialog_request> messages;
    std::function<void(std::optional<std::string>)> save_done;
    std::function<void(std::optional<std::vector<std::string>>)> open_done;
    std::function<void(bool)> message_done;
};

// Stands in for the fs plugin: it has no commands, and it records each grant as "file ", "folder "
// or "tree " plus the path, so tests compare admissions as plain strings.
class recording_fs final : public hearth::shell_plugin, public hearth::fs_runtime_scope {
public:
    std::string_view name() const override { return "fs"; }
    const hearth::command_table& commands() const override { return none; }
    hearth::command_table none;
    void allow_file(const std::string& path) override { admitted.push_back("file " + path); }
    void allow_directory(const std::string& path, bool recursive) override {
        admitted.push_back((recursive ? "tree " : "folder ") + path);
    }
    std::vector<std::string> admitted;
};

// The product name set here is what the message command shows when no title is given. find_plugin
// hands out the recording fs only for "fs", and spawn runs its task at once.
class fake_host final : public hearth::plugin_host {
public:
    fake_host() { app.config.product_name = "Orvanta"; }
    const hearth::app_context& context() const override { return app; }
    hearth::backend& platform() override { return backend; }
    hearth::shell_plugin* find_plugin(std::string_view name) override { return name == "fs" ? &fs : nullptr; }
    void spawn(std::function<void()> task) override { task(); }

    hearth::app_context app;
    scripted_backend backend;
    recording_fs fs;
};

// Filled by the answer channel: settled tells whether the command replied at all, ok whether it
// succeeded, and value is the reply text parsed as JSON.
struct answer {  // NOLINT(bugprone-exception-escape): its implicit constructor is not noexcept
    bool settled = false, ok = false;
    json value;
};

class DialogPlugin : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(plugin->initialize(host, nullptr).ok()); }

    // Builds a "plugin:dialog|" command call whose answer channel writes into a shared answer,
    // then runs the entry from the plugin's own table. The shared_ptr keeps the answer alive for
    // replies that come after this returns, once a test fires a stored backend callback. An
    // unknown command fails the test and returns an answer that never settles.
    std::shared_ptr<answer> call(std::string_view command, json arguments) {
        auto outcome = std::make_shared<answer>();
        hearth::command_call c;
        c.command = "plugin:dialog|" + std::string(command);
        c.arguments = std::move(arguments);
        c.answer = std::make_shared<hearth::answer_channel>([outcome](bool ok, const std::string& text) {
            outcome->settled = true;
            outcome->ok = ok;
            // Every reply text is expected to be JSON; text that is not would make parse throw
            // inside the channel.
            outcome->value = json::parse(text);
        });
        const auto* entry = plugin->commands().find(command);
        EXPECT_NE(entry, nullptr) << command;
        if (entry) entry->run(std::move(c));
        return outcome;
    }

    fake_host host;
    std::unique_ptr<hearth::shell_plugin> plugin = hearth::make_dialog_plugin();
};

TEST_F(DialogPlugin, SaveAsksWithTheOptionsAndAdmitsTheChosenFile) {
    auto outcome = call("save", {{"options",
                                  {{"title", "Save image"},
                                   {"defaultPath", "aged-40.png"},
                                   {"filters", {{{"name", "PNG"}, {"extensions", {"png"}}}}}}}});
    ASSERT_EQ(host.backend.saves.size(), 1u);
    const auto& asked = host.backend.saves[0];
    EXPECT_EQ(asked.title, "Save image");
    EXPECT_EQ(asked.default_path, "aged-40.png");
    ASSERT_EQ(asked.filters.size(), 1u);
    EXPECT_EQ(asked.filters[0].name, "PNG");
    EXPECT_EQ(asked.filters[0].extensions, std::vector<std::string>{"png"});
    // A save replies only through the backend's callback, so nothing has settled until save_done
    // runs.
    EXPECT_FALSE(outcome->settled);
    host.backend.save_done("/mnt/usb/aged-40.png");
    EXPECT_TRUE(outcome->ok);
    EXPECT_EQ(outcome->value, "/mnt/usb/aged-40.png");
    // The picked path is granted to the fs scope as a single file, and only after the user chose
    // it.
    EXPECT_EQ(host.fs.admitted, std::vector<std::string>{"file /mnt/usb/aged-40.png"});
}

// An empty argument object means absent options. Cancelling is a successful reply of null, not a
// failure.
TEST_F(DialogPlugin, ACancelledSaveAnswersNullAndAdmitsNothing) {
    auto outcome = call("save", json::object());
    host.backend.save_done(std::nullopt);
    EXPECT_TRUE(outcome->ok);
    EXPECT_TRUE(outcome->value.is_null());
    EXPECT_TRUE(host.fs.admitted.empty());
}

// options is what the page sends, and picked is what the backend hands back, with nullopt meaning
// cancelled. answer is the expected reply and admitted the expected fs grants.
struct open_case {
    const char* name;
    json options;
    std::optional<std::vector<std::string>> picked;
    json answer;
    std::vector<std::string> admitted;
};

// Lets gtest name a failing case by its name instead of dumping its bytes.
void PrintTo(const open_case& c, std::ostream* out) { *out << c.name; }

class DialogOpen : public DialogPlugin, public testing::WithParamInterface<open_case> {};

TEST_P(DialogOpen, AnswersAndAdmits) {
    const auto& c = GetParam();
    auto outcome = call("open", {{"options", c.options}});
    ASSERT_EQ(host.backend.opens.size(), 1u);
    // Flags absent from the options must reach the backend as false.
    EXPECT_EQ(host.backend.opens[0].directory, c.options.value("directory", false));
    EXPECT_EQ(host.backend.opens[0].multiple, c.options.value("multiple", false));
    host.backend.open_done(c.picked);
    EXPECT_TRUE(outcome->ok);
    EXPECT_EQ(outcome->value, c.answer);
    EXPECT_EQ(host.fs.admitted, c.admitted);
}

// A single pick answers a bare path string, while "files" with multiple answers an array and
// grants each file. A picked folder is granted as "folder", or as "tree" with recursive. A cancel
// answers null and grants nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, DialogOpen,
    testing::Values(
        // clang-format off
        open_case{"folder", {{"directory", true}, {"multiple", false}, {"title", "Choose"}},
                  std::vector<std::string>{"/mnt/out"}, "/mnt/out", {"folder /mnt/out"}},
        open_case{"folder_recursive", {{"directory", true}, {"recursive", true}},
                  std::vector<std::string>{"/mnt/out"}, "/mnt/out", {"tree /mnt/out"}},
        open_case{"files", {{"multiple", true}}, std::vector<std::string>{"/a/1.png", "/a/2.png"},
                  json{"/a/1.png", "/a/2.png"}, {"file /a/1.png", "file /a/2.png"}},
        // clang-format on
        open_case{"one_file", json::object(), std::vector<std::string>{"/a/1.png"}, "/a/1.png", {"file /a/1.png"}},
        open_case{"cancelled", {{"directory", true}}, std::nullopt, nullptr, {}}),
    [](const testing::TestParamInfo<open_case>& info) { return std::string(info.param.name); });

// message replies null at once, without waiting for the box. Without a title it uses the product
// name, and it shows only an OK button.
TEST_F(DialogPlugin, MessageAnswersBeforeTheBoxCloses) {
    auto outcome = call("message", {{"message", "Unable to save image."}});
    EXPECT_TRUE(outcome->settled);
    EXPECT_TRUE(outcome->ok);
    EXPECT_TRUE(outcome->value.is_null());
    ASSERT_EQ(host.backend.messages.size(), 1u);
    EXPECT_EQ(host.backend.messages[0].message, "Unable to save image.");
    EXPECT_EQ(host.backend.messages[0].title, "Orvanta");
    EXPECT_EQ(host.backend.messages[0].buttons, hearth::message_buttons::ok);
    host.backend.message_done(true);  // closing it later changes nothing
}

struct question_case {
    const char* command;
    hearth::message_buttons buttons;
    bool pressed;
};

void PrintTo(const question_case& c, std::ostream* out) {
    *out << c.command << (c.pressed ? " pressed" : " cancelled");
}

class DialogQuestion : public DialogPlugin, public testing::WithParamInterface<question_case> {};

// confirm and ask reply only when the box closes, with the pressed button as a boolean. The given
// title and kind replace the defaults.
TEST_P(DialogQuestion, AnswersWhenTheBoxCloses) {
    const auto& c = GetParam();
    auto outcome = call(c.command, {{"message", "Delete?"}, {"title", "Orvanta asks"}, {"kind", "warning"}});
    EXPECT_FALSE(outcome->settled);
    ASSERT_EQ(host.backend.messages.size(), 1u);
    EXPECT_EQ(host.backend.messages[0].buttons, c.buttons);
    EXPECT_EQ(host.backend.messages[0].kind, hearth::message_kind::warning);
    EXPECT_EQ(host.backend.messages[0].title, "Orvanta asks");
    host.backend.message_done(c.pressed);
    EXPECT_TRUE(outcome->ok);
    EXPECT_EQ(outcome->value, c.pressed);
}

// confirm shows ok_cancel and ask shows yes_no, and each is tried with both answers.
INSTANTIATE_TEST_SUITE_P(Cases, DialogQuestion,
                         testing::Values(question_case{"confirm", hearth::message_buttons::ok_cancel, true},
                                         question_case{"confirm", hearth::message_buttons::ok_cancel, false},
                                         question_case{"ask", hearth::message_buttons::yes_no, true},
                                         question_case{"ask", hearth::message_buttons::yes_no, false}));

// Each malformed set must settle at once with ok false and a string reason, and none of them may
// reach the backend. The sets are: no message, a non-string message, an unknown kind, options that
// are not an object, extensions that are not an array, and a directory flag that is not a boolean.
TEST_F(DialogPlugin, BadArgumentsAreRefusedWithoutADialog) {
    for (const auto& [command, arguments] : std::vector<std::pair<std::string, json>>{
             {"message", json::object()},
             {"message", {{"message", 3}}},
             {"message", {{"message", "x"}, {"kind", "shout"}}},
             {"save", {{"options", "not an object"}}},
             {"save", {{"options", {{"filters", {{{"name", "PNG"}, {"extensions", "png"}}}}}}}},
             {"open", {{"options", {{"directory", "yes"}}}}}}) {
        auto outcome = call(command, arguments);
        EXPECT_TRUE(outcome->settled) << command << " " << arguments.dump();
        EXPECT_FALSE(outcome->ok) << command << " " << arguments.dump();
        EXPECT_TRUE(outcome->value.is_string());
    }
    EXPECT_TRUE(host.backend.messages.empty());
    EXPECT_TRUE(host.backend.saves.empty());
    EXPECT_TRUE(host.backend.opens.empty());
}

// "open_file" is a name outside the table; the five offered commands must all be found.
TEST_F(DialogPlugin, OffersOnlyItsFiveCommands) {
    EXPECT_EQ(plugin->commands().find("open_file"), nullptr);
    for (const char* offered : {"save", "open", "message", "ask", "confirm"})
        EXPECT_NE(plugin->commands().find(offered), nullptr) << offered;
}

}  // namespace
