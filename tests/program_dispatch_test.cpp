// Page calls through the program's own shell (its extensions, command handler and access list)
// over the fake platform backend: which are admitted, and the text of each refusal.
#include <gtest/gtest.h>

#include <future>
#include <ostream>

#include "fake_platform_backend.hpp"
#include "hearth/asset_server.hpp"
#include "hearth/dialog_plugin.hpp"
#include "hearth/fs_plugin.hpp"
#include "hearth/opener_plugin.hpp"
#include "hearth/shell.hpp"
#include "hearth/testing/memory_body.hpp"
#include "lib.hpp"
#include "orvanta/app_context_builder.hpp"
#include "orvanta/page_files.hpp"

namespace orvanta {
namespace {

using hearth::json;

// One reply from the shell: the flag the answer channel reports and its text parsed as JSON, so
// refusal messages arrive as JSON strings.
struct answer {
    bool ok = false;
    json value;
};

// Holds a single shell for every test that derives from this fixture, built on the fake platform
// with the program's extensions, command handler and access list.
class ProgramDispatch : public ::testing::Test {
protected:
    // Once for the process: the suites of cases derived from this one share the shell.
    static void SetUpTestSuite() {
        // SetUpTestSuite runs once per suite, and the plain fixture plus both parameterised
        // instantiations are separate suites, so this guard keeps the shell from being built
        // twice.
        if (app) return;
        auto builder = hearth::new_shell_builder();
        builder.platform = testing::make_fake_platform(testing::fake_platform::loop_ends_normally);
        hearth::register_plugin(builder, hearth::make_fs_plugin());
        hearth::register_plugin(builder, hearth::make_dialog_plugin());
        hearth::register_plugin(builder, hearth::make_opener_plugin({.open_links_in_browser = true}));
        // The program's own commands (read_token, store_token, clear_token in the cases below) go
        // through this handler rather than through an extension.
        hearth::set_command_handler(builder, app_commands());
        auto built = hearth::build_shell(std::move(builder), build_app_context(page_files()).value());
        ASSERT_TRUE(built) << built.failure().message;
        // Ownership moves to a raw pointer that is never deleted, so the shell outlives every
        // suite and no teardown order between suites matters.
        app = std::move(built.value()).release();
    }

    // The answer, or none when the call was dropped unanswered.
    static std::optional<answer> dispatch(std::string command, hearth::call_arguments arguments,
                                          const std::string& window = "main",
                                          const std::string& origin = std::string(hearth::app_origin),
                                          std::map<std::string, std::string> headers = {}) {
        // Settles with nothing when the channel goes away unanswered.
        struct settlement {
            // Fulfilled either by the answer channel or by the destructor below, whichever comes
            // first.
            std::promise<std::optional<answer>> promise;
            bool settled = false;
            // The lambda holds the only other reference, so this runs when the channel is
            // destroyed. If the channel never answered, this turns that into nullopt; without it,
            // the abandoned promise would make get() throw broken_promise.
            ~settlement() {
                if (!settled) promise.set_value(std::nullopt);
            }
        };
        auto settle = std::make_shared<settlement>();
        // The future is taken before settle is moved into the lambda, because after the move this
        // function no longer reaches the promise.
        auto answered = settle->promise.get_future();
        hearth::command_call call;
        call.command = std::move(command);
        // Raw bytes go as an octet-stream body. Anything else is JSON text; for example
        // json{{"path","/etc"}} is sent as the body {"path":"/etc"}.
        if (const auto* raw = std::get_if<hearth::bytes>(&arguments)) {
            call.content_type = "application/octet-stream";
            call.body = hearth::testing::memory_body(*raw);
        } else {
            const std::string text = std::get<json>(arguments).dump();
            call.content_type = "application/json";
            call.body = hearth::testing::memory_body(hearth::bytes(text.begin(), text.end()));
        }
        call.headers = std::move(headers);
        // Each call carries the shell's own invoke key, so a refusal comes from the access rules
        // rather than a key mismatch.
        call.invoke_key = app->invoke_key();
        call.window_label = window;
        call.webview_label = window;
        call.source = {std::nullopt, std::string(hearth::app_origin) + "/__hearth__/ipc", origin + "/index.html", true};
        call.answer =
            std::make_shared<hearth::answer_channel>([settle = std::move(settle)](bool ok, const std::string& text) {
                // Marked before set_value so the destructor, run later when the channel is
                // released, does not set the promise a second time.
                settle->settled = true;
                settle->promise.set_value(answer{ok, json::parse(text)});
            });
        // Blocks until the channel answers or is dropped; a call the shell keeps holding without
        // either would hang the test here.
        app->dispatch_call(std::move(call));
        return answered.get();
    }

    static inline hearth::shell_application* app = nullptr;  // lives until the process ends
};

// One dispatched call and its expected outcome. When dropped is true, ok and answer are not
// checked.
struct call_case {
    const char* what;
    std::string command;
    hearth::call_arguments arguments = json::object();
    std::string window = "main";
    std::string origin = std::string(hearth::app_origin);
    std::map<std::string, std::string> headers = {};
    bool ok = false;
    // nullptr stands for a JSON null answer, as the cancelled save and message cases expect.
    json answer = nullptr;
    bool dropped = false;  // unanswered: the call does not come from the app origin
};

// gtest prints a parameter through this on failure; only the case name is shown.
void PrintTo(const call_case& c, std::ostream* out) { *out << c.what; }

// For example, not_allowed("plugin:fs|size") gives "Command plugin:fs|size not allowed by ACL".
std::string not_allowed(const std::string& command) { return "Command " + command + " not allowed by ACL"; }

class ProgramDispatchCases : public ProgramDispatch, public ::testing::WithParamInterface<call_case> {};

TEST_P(ProgramDispatchCases, Answers) {
    const auto& c = GetParam();
    const auto got = dispatch(c.command, c.arguments, c.window, c.origin, c.headers);
    // A dropped call must get no answer at all, and an expected answer must arrive; this is
    // checked before the answer's contents.
    ASSERT_EQ(got.has_value(), !c.dropped);
    if (!got) return;
    // The answer value is streamed so a wrong flag shows the refusal text.
    EXPECT_EQ(got->ok, c.ok) << got->value;
    EXPECT_EQ(got->value, c.answer);
}

// Window label used by the checkout cases; it is paired with the remote origin or the app origin
// to tell which of the two decides.
const std::string checkout = "stripe-checkout-1700000000000";
const std::string remote = "https://checkout.stripe.com";
// A raw body for the write cases, so the refusals below cannot come from a JSON body.
const hearth::bytes some_bytes = {1, 2, 3};

// Cases differ in one input each. The checkout label is dropped only with the remote origin; at
// the app origin it gets the ACL text. Window labels are exact ("MAIN" and "second" are refused).
// "Plugin:" in another case yields "not found" instead of the ACL message. read_file reports its
// bare name. The write_file path arrives percent-encoded in a header, and the error shows it
// decoded. The name generator uses what, so each name must be a unique valid identifier.
INSTANTIATE_TEST_SUITE_P(
    Refusals, ProgramDispatchCases,
    ::testing::Values(
        // clang-format off
        call_case{"window_close", "plugin:window|close", json::object(), "main", std::string(hearth::app_origin), {},
                  false, not_allowed("plugin:window|close")},
        call_case{"create_webview", "plugin:webview|create_webview", json::object(), "main",
                  std::string(hearth::app_origin), {}, false, not_allowed("plugin:webview|create_webview")},
        call_case{"open_path", "plugin:opener|open_path", json{{"path", "/etc"}}, "main",
                  std::string(hearth::app_origin), {}, false, not_allowed("plugin:opener|open_path")},
        call_case{"misspelt", "plugin:fs|write_flie", some_bytes, "main", std::string(hearth::app_origin), {}, false,
                  not_allowed("plugin:fs|write_flie")},
        call_case{"fs_size", "plugin:fs|size", json::object(), "main", std::string(hearth::app_origin), {}, false,
                  not_allowed("plugin:fs|size")},
        call_case{"no_extension", "plugin:nosuch|run", json::object(), "main", std::string(hearth::app_origin), {},
                  false, not_allowed("plugin:nosuch|run")},
        call_case{"capital_extension", "plugin:FS|write_file", some_bytes, "main", std::string(hearth::app_origin), {},
                  false, not_allowed("plugin:FS|write_file")},
        call_case{"trailing_blank", "plugin:fs|write_file ", some_bytes, "main", std::string(hearth::app_origin), {},
                  false, not_allowed("plugin:fs|write_file ")},
        call_case{"prefix_in_other_case", "Plugin:fs|write_file", some_bytes, "main", std::string(hearth::app_origin),
                  {}, false, "Command Plugin:fs|write_file not found"},
        call_case{"granted_not_offered", "plugin:fs|read_file", json::object(), "main",
                  std::string(hearth::app_origin), {}, false, "Command read_file not found"},
        call_case{"checkout_window", "plugin:dialog|save", json::object(), checkout, remote, {}, false, nullptr, true},
        call_case{"checkout_label_at_the_app_origin", "plugin:dialog|save", json::object(), checkout,
                  std::string(hearth::app_origin), {}, false, not_allowed("plugin:dialog|save")},
        call_case{"remote_page_in_main", "plugin:dialog|save", json::object(), "main", remote, {}, false, nullptr,
                  true},
        call_case{"local_page_other_window", "plugin:fs|write_file", some_bytes, "second",
                  std::string(hearth::app_origin), {}, false, not_allowed("plugin:fs|write_file")},
        call_case{"token_from_checkout", "read_token", json::object(), checkout, remote, {}, false, nullptr, true},
        call_case{"token_from_another_window", "read_token", json::object(), checkout, std::string(hearth::app_origin),
                  {}, false, not_allowed("read_token")},
        call_case{"store_token_from_another_window", "store_token", json{{"token", "t"}}, "second",
                  std::string(hearth::app_origin), {}, false, not_allowed("store_token")},
        call_case{"clear_token_from_another_window", "clear_token", json::object(), "MAIN",
                  std::string(hearth::app_origin), {}, false, not_allowed("clear_token")},
        call_case{"write_with_json_body", "plugin:fs|write_file", json{{"path", "/tmp/x"}}, "main",
                  std::string(hearth::app_origin), {{"path", "%2Ftmp%2Fx"}}, false, "unexpected invoke body"},
        call_case{"write_outside_scope", "plugin:fs|write_file", some_bytes, "main", std::string(hearth::app_origin),
                  {{"path", "%2Fetc%2Forvanta-never-written"}}, false, "forbidden path: /etc/orvanta-never-written"},
        call_case{"open_file_url", "plugin:opener|open_url", json{{"url", "file:///etc/passwd"}}, "main",
                  std::string(hearth::app_origin), {}, false, "Not allowed to open url file:///etc/passwd"}),
    [](const ::testing::TestParamInfo<call_case>& info) { return std::string(info.param.what); });

// With no pick given to the fake platform, the save answers null. The confirm case answers true.
INSTANTIATE_TEST_SUITE_P(
    Admitted, ProgramDispatchCases,
    ::testing::Values(
        call_case{"cancelled_save", "plugin:dialog|save", json{{"options", {{"title", "Save"}}}}, "main",
                  std::string(hearth::app_origin), {}, true, nullptr},
        call_case{"message", "plugin:dialog|message", json{{"message", "Unable to save image."}}, "main",
                  std::string(hearth::app_origin), {}, true, nullptr},
        call_case{"confirm", "plugin:dialog|confirm", json{{"message", "Sure?"}}, "main",
                  std::string(hearth::app_origin), {}, true, true},
        call_case{"open_https", "plugin:opener|open_url", json{{"url", "https://example.com/help"}}, "main",
                  std::string(hearth::app_origin), {}, true, nullptr}),
    [](const ::testing::TestParamInfo<call_case>& info) { return std::string(info.param.what); });
// clang-format on

TEST_F(ProgramDispatch, PagesScriptsComeInRegistrationOrder) {
    // Each registered extension contributes page script text; they are joined so positions can be
    // compared.
    const auto scripts = app->plugin_page_scripts();
    std::string joined;
    for (const auto& s : scripts) joined += s;
    // find returns the first occurrence, so this compares where each extension's script first
    // names its command.
    const auto dialog = joined.find("plugin:dialog|message");
    const auto opener = joined.find("plugin:opener|open_url");
    ASSERT_NE(dialog, std::string::npos);
    ASSERT_NE(opener, std::string::npos);
    // Dialog was registered before opener in SetUpTestSuite, so its script must come first.
    EXPECT_LT(dialog, opener);
}

}  // namespace
}  // namespace orvanta
