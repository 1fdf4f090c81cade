// open_url's scope check over the program's opener scope, and what reaches the system handler.
#include <gtest/gtest.h>

#include <ostream>

#include "hearth/app_context.hpp"
#include "hearth/backend.hpp"
#include "hearth/opener_plugin.hpp"
#include "reveal_address.hpp"

namespace {

using hearth::json;

// Records every address passed to open_with_default_handler and can be told to fail; post runs
// tasks at once and the other members do nothing.
class opening_backend final : public hearth::backend {
public:
    hearth::result<int> run(hearth::shell_application&) override { return 0; }
    void post(std::function<void()> task) override { task(); }
    void create_window(hearth::window_definition, std::function<void(hearth::result<void>)>) override {}
    void save_dialog(hearth::save_dialog_request, std::function<void(std::optional<std::string>)>) override {}
    void open_dialog(hearth::open_dialog_request,
                     std::function<void(std::optional<std::vector<std::string>>)>) override {}
    void message_dialog(hearth::message_dialog_request, std::function<void(bool)>) override {}
    // The address is recorded before the failure check, so a failing call still shows what was
    // attempted.
    hearth::result<void> open_with_default_handler(const std::string& address) override {
        opened.push_back(address);
        if (fail) return hearth::error{"no handler for " + address};
        return {};
    }
    std::vector<std::string> opened;
    bool fail = false;
};

// The opener scope of a program that lets the page open mail, telephone and web addresses.
std::shared_ptr<const hearth::access_list> mail_phone_and_web_scope() {
    hearth::scope opener;
    opener.allow = {{{"url", "mailto:*"}}, {{"url", "tel:*"}}, {{"url", "http://*"}}, {{"url", "https://*"}}};
    // Only the global scope map is filled, with "opener"; every other argument is empty, null or
    // false.
    return std::make_shared<const hearth::access_list>(
        nullptr, std::map<std::string, std::vector<hearth::allowed_command>, std::less<>>{},
        std::map<std::string, std::vector<hearth::allowed_command>, std::less<>>{},
        std::map<std::uint64_t, hearth::scope>{}, std::map<std::string, hearth::scope, std::less<>>{{"opener", opener}},
        false);
}

class fake_host final : public hearth::plugin_host {
public:
    // Set before SetUp calls initialize, so the plugin compiles this scope.
    fake_host() { app.access = mail_phone_and_web_scope(); }
    const hearth::app_context& context() const override { return app; }
    hearth::backend& platform() override { return backend; }
    hearth::shell_plugin* find_plugin(std::string_view) override { return nullptr; }
    // Running the task inline means the answer arrives before call returns.
    void spawn(std::function<void()> task) override { task(); }
    hearth::app_context app;
    opening_backend backend;
};

struct outcome {  // NOLINT(bugprone-exception-escape): its implicit constructor is not noexcept
    bool ok = false;
    json value;
};

class OpenerPlugin : public testing::Test {
protected:
    // The config argument is null; initialize ignores it.
    void SetUp() override { ASSERT_TRUE(plugin->initialize(host, nullptr).ok()); }
    // The answer callback writes into out by reference, which works only because spawn runs inline
    // and the answer is in before out is returned.
    outcome call(std::string_view command, json arguments) {
        outcome out;
        hearth::command_call c;
        c.arguments = std::move(arguments);
        c.answer = std::make_shared<hearth::answer_channel>([&out](bool ok, const std::string& text) {
            out.ok = ok;
            // Answers are JSON text, so an error message comes back as a JSON string and compares
            // equal to a plain string.
            out.value = json::parse(text);
        });
        // An unknown command records a failed expectation and returns the default outcome with ok
        // false.
        const auto* entry = plugin->commands().find(command);
        EXPECT_NE(entry, nullptr) << command;
        if (entry) entry->run(std::move(c));
        return out;
    }
    fake_host host;
    std::unique_ptr<hearth::shell_plugin> plugin = hearth::make_opener_plugin({.open_links_in_browser = true});
};

struct url_case {
    const char* url;
    bool opened;
    // nullptr leaves "with" out of the arguments, asking for the default handler.
    const char* with = nullptr;
};

// Prints the address as the parameter's name in failure messages.
void PrintTo(const url_case& c, std::ostream* out) { *out << c.url; }

class OpenUrl : public OpenerPlugin, public testing::WithParamInterface<url_case> {};

// An admitted address must reach the handler unchanged and exactly once; a refused one must reach
// it never and carry the exact refusal text.
TEST_P(OpenUrl, ChecksTheWholeAddress) {
    const auto& c = GetParam();
    json arguments = {{"url", c.url}};
    if (c.with) arguments["with"] = c.with;
    const auto answer = call("open_url", arguments);
    if (c.opened) {
        EXPECT_TRUE(answer.ok) << c.url;
        EXPECT_EQ(host.backend.opened, std::vector<std::string>{c.url});
    } else {
        EXPECT_FALSE(answer.ok) << c.url;
        EXPECT_EQ(answer.value, std::string("Not allowed to open url ") + c.url);
        EXPECT_TRUE(host.backend.opened.empty());
    }
}

// The last case is an address these rules allow, refused only because it names an application and
// no rule names one.
INSTANTIATE_TEST_SUITE_P(MailPhoneAndWebScope, OpenUrl,
                         testing::Values(url_case{"mailto:help@orvanta.example", true},
                                         url_case{"tel:+4930123456", true},
                                         url_case{"http://127.0.0.1:8000/docs", true},
                                         url_case{"https://checkout.stripe.com/c/pay/cs_test#fragment", true},
                                         url_case{"file:///etc/passwd", false}, url_case{"javascript:alert(1)", false},
                                         url_case{"ftp://files.example/x", false}, url_case{"data:text/html,hi", false},
                                         url_case{"httpx://example.com", false},
                                         url_case{" https://example.com", false},
                                         url_case{"https://example.com", false, "firefox"}));

// The handler's own error message becomes the answer text.
TEST_F(OpenerPlugin, AHandlerFailureIsTheAnswer) {
    host.backend.fail = true;
    const auto answer = call("open_url", {{"url", "https://example.com"}});
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.value, "no handler for https://example.com");
}

// read_command_arg fails before the scope check, so nothing is opened.
TEST_F(OpenerPlugin, AMissingUrlIsRefused) {
    const auto answer = call("open_url", json::object());
    EXPECT_FALSE(answer.ok);
    EXPECT_TRUE(host.backend.opened.empty());
}

// Only the folder is encoded, so the space in the file name does not appear in the address.
TEST_F(OpenerPlugin, RevealOpensTheContainingFolder) {
    const auto answer = call("reveal_item_in_dir", {{"path", "/home/ada/Pictures/aged 40.png"}});
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(host.backend.opened, std::vector<std::string>{"file:///home/ada/Pictures"});
}

// Only open_url and reveal_item_in_dir are registered.
TEST_F(OpenerPlugin, OpenPathIsNotOffered) { EXPECT_EQ(plugin->commands().find("open_path"), nullptr); }

// The fixture's plugin has the option on; default options give an empty script.
TEST_F(OpenerPlugin, ThePageScriptIsThereOnlyWhenAsked) {
    EXPECT_NE(plugin->page_script().find("plugin:opener|open_url"), std::string::npos);
    EXPECT_TRUE(hearth::make_opener_plugin({})->page_script().empty());
}

TEST(ContainingFolderAddress, Cases) {
    struct row {
        const char* path;
        const char* address;  // nullptr: refused
    };
    // Rows cover root, a trailing slash, a dropped file name full of special characters, a space
    // as "%20", a percent sign as "%25" and both refusals.
    for (const auto& r : {row{"/home/ada/a.png", "file:///home/ada"}, row{"/a.png", "file:///"},
                          row{"/home/ada/folder/", "file:///home/ada"}, row{"/x/ü #%?.png", "file:///x"},
                          row{"/tmp/a b/c", "file:///tmp/a%20b"}, row{"/tmp/100%/c", "file:///tmp/100%25"},
                          row{"relative/a.png", nullptr}, row{"/home/../etc/a", nullptr}}) {
        const auto address = hearth::containing_folder_address(r.path);
        // On an unexpected failure the message is compared, so it shows in the test output.
        if (r.address) EXPECT_EQ(address.ok() ? address.value() : address.failure().message, r.address) << r.path;
        else EXPECT_FALSE(address.ok()) << r.path;
    }
}

}  // namespace
