// Every extension command through the shell's command path, with the program's own configuration
// and access list, the real extensions and a platform whose dialogs answer at once. Input:
//   <command>\n<window label>\n<page origin>\n<json|bytes>\n<header: value lines>\n\n<body>
// HOME and the XDG folders point into a scratch folder, and so does the working folder while a call
// runs, so the program's file scope (and with it every write) stays inside it. Each call from the app origin
// must be answered once, with JSON; a call from any other page is dropped unanswered, and so is one
// whose Origin header names another origin, one from a view without the bridge ("x-fuzz-view:
// plain") and one with a wrong key ("x-fuzz-key: wrong"). "x-fuzz-length: N" makes the body
// announce N bytes whatever it holds.
// ORVANTA_FUZZ_SHOW_ANSWERS=1 prints every answer (to look at a finding or a seed).
#include <fcntl.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

#include "fixture_assets.hpp"
#include "fuzz_backend.hpp"
#include "fuzz_check.hpp"
#include "fuzz_input.hpp"
#include "hearth/asset_server.hpp"
#include "hearth/dialog_plugin.hpp"
#include "hearth/fs_plugin.hpp"
#include "hearth/opener_plugin.hpp"
#include "hearth/shell.hpp"
#include "hearth/testing/memory_body.hpp"
#include "orvanta/app_context_builder.hpp"
#include "scratch_folder.hpp"

namespace {

using hearth::json;
using orvanta::fuzz::expect;
using orvanta::fuzz::scratch_folder;

std::unique_ptr<hearth::shell_application> make_shell() {
    static const bool confined = (orvanta::fuzz::confine_user_folders(), true);
    (void)confined;
    hearth::shell_builder builder = hearth::new_shell_builder();
    hearth::register_plugin(builder, hearth::make_fs_plugin());
    hearth::register_plugin(builder, hearth::make_dialog_plugin());
    hearth::register_plugin(builder, hearth::make_opener_plugin(hearth::opener_options{.open_links_in_browser = true}));
    builder.platform = orvanta::fuzz::make_fuzz_backend(scratch_folder() + "/picked");
    auto context = orvanta::build_app_context(orvanta::fuzz::fixture_assets());
    if (!context) orvanta::fuzz::fail("the context did not build", context.failure().message);
    auto built = hearth::build_shell(std::move(builder), std::move(context).value());
    if (!built) orvanta::fuzz::fail("the shell did not build", built.failure().message);
    return std::move(built).value();
}

// What the dialogs pick is admitted for the rest of a shell's life, so a shell is made afresh now
// and then, or the picks of a long run would fill the memory.
hearth::shell_application& shell() {
    constexpr int calls_per_shell = 20000;
    static std::unique_ptr<hearth::shell_application> application;
    static int calls = 0;
    if (!application || ++calls % calls_per_shell == 0) {
        application.reset();
        application = make_shell();
    }
    return *application;
}

// The one answer of a call, which may come from a worker thread; the state outlives the waiter.
class awaited_answer {
public:
    std::shared_ptr<hearth::answer_channel> channel() {
        auto notice = std::make_shared<release_notice>(state_);
        return std::make_shared<hearth::answer_channel>([notice](bool ok, std::string text) {
            auto& state = notice->state;
            std::lock_guard lock(state->lock);
            ++state->answers;
            state->ok = ok;
            state->text = std::move(text);
            state->arrived.notify_all();
        });
    }

    // Waits for the answer, or for the shell to let the call go unanswered; a call that is neither
    // is a hang that libFuzzer reports.
    void wait() {
        std::unique_lock lock(state_->lock);
        state_->arrived.wait(lock, [this] { return state_->answers > 0 || state_->released; });
    }

    bool ok() const { return state_->ok; }
    const std::string& text() const { return state_->text; }
    int answers() const { return state_->answers; }

private:
    struct state {
        std::mutex lock;
        std::condition_variable arrived;
        int answers = 0;
        bool released = false;
        bool ok = false;
        std::string text;
    };
    // Says when the channel, and with it the call, is gone.
    struct release_notice {
        explicit release_notice(std::shared_ptr<state> of) : state(std::move(of)) {}
        ~release_notice() {
            std::lock_guard lock(state->lock);
            state->released = true;
            state->arrived.notify_all();
        }
        std::shared_ptr<state> state;
    };
    std::shared_ptr<state> state_ = std::make_shared<state>();
};

class working_folder_during_call {
public:
    explicit working_folder_during_call(const std::string& folder)
        : saved_(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (saved_ < 0 || ::chdir(folder.c_str()) != 0) orvanta::fuzz::fail("cannot enter the scratch folder");
    }
    ~working_folder_during_call() {
        if (::fchdir(saved_) != 0) orvanta::fuzz::fail("cannot leave the scratch folder");
        ::close(saved_);
    }
    working_folder_during_call(const working_folder_during_call&) = delete;
    working_folder_during_call& operator=(const working_folder_during_call&) = delete;

private:
    int saved_;
};

// A body that announces a length of the page's choosing.
class announced_body final : public hearth::body_stream {
public:
    announced_body(std::string_view content, std::uint64_t announced)
        : content_(hearth::testing::memory_body(hearth::bytes(content.begin(), content.end()))),
          announced_(announced) {}
    void read(std::span<std::uint8_t> into, std::function<void(hearth::result<std::size_t>)> done) override {
        content_->read(into, std::move(done));
    }
    std::optional<std::uint64_t> length() const override { return announced_; }

private:
    std::shared_ptr<hearth::body_stream> content_;
    std::uint64_t announced_;
};

// Takes the header `name` out of the table.
std::optional<std::string> take_header(std::map<std::string, std::string>& headers, const std::string& name) {
    const auto found = headers.find(name);
    if (found == headers.end()) return std::nullopt;
    std::string value = std::move(found->second);
    headers.erase(found);
    return value;
}

std::map<std::string, std::string> read_headers(orvanta::fuzz::line_reader& input) {
    std::map<std::string, std::string> headers;
    for (std::string_view line = input.next_line(); !line.empty(); line = input.next_line()) {
        const auto colon = line.find(": ");
        if (colon == std::string_view::npos) continue;
        headers[std::string(line.substr(0, colon))] = std::string(line.substr(colon + 2));
    }
    return headers;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    hearth::shell_application& application = shell();
    orvanta::fuzz::line_reader input(data, size);
    hearth::command_call call;
    call.command = std::string(input.next_line());
    call.window_label = std::string(input.next_line());
    call.webview_label = call.window_label;
    // The page the web view shows; the request itself goes to the app origin's bridge.
    const std::string page_origin(input.next_line());
    // The line stands for an origin: nothing may follow the host, or the page would lie at the
    // origin before the path, query or fragment ("app://localhost#/index.html" is the app's page).
    const auto host_start = page_origin.find("://");
    if (host_start != std::string::npos && page_origin.find_first_of("/?#", host_start + 3) != std::string::npos)
        return -1;
    call.source = {std::nullopt, std::string(hearth::app_origin) + "/__hearth__/ipc", page_origin + "/index.html",
                   true};
    const bool byte_body = input.next_line() == "bytes";
    call.headers = read_headers(input);
    const std::string_view body = input.rest();
    if (!byte_body && json::parse(body, nullptr, false).is_discarded()) return -1;
    call.content_type = byte_body ? "application/octet-stream" : "application/json";
    const auto length = take_header(call.headers, "x-fuzz-length");
    if (length) call.body = std::make_shared<announced_body>(body, std::strtoull(length->c_str(), nullptr, 10));
    else call.body = hearth::testing::memory_body(hearth::bytes(body.begin(), body.end()));
    const bool wrong_key = take_header(call.headers, "x-fuzz-key").has_value();
    call.invoke_key = wrong_key ? application.invoke_key().substr(1) + "0" : application.invoke_key();
    call.source.view_has_bridge = !take_header(call.headers, "x-fuzz-view").has_value();
    if (const auto origin = call.headers.find("origin"); origin != call.headers.end())
        call.source.origin_header = origin->second;
    const bool from_app = page_origin == hearth::app_origin && !wrong_key && call.source.view_has_bridge &&
                          (!call.source.origin_header || *call.source.origin_header == hearth::app_origin);

    awaited_answer answer;
    call.answer = answer.channel();
    {
        // Relative paths are taken from the working folder: the scratch home while the call runs.
        working_folder_during_call home(scratch_folder() + "/home");
        application.dispatch_call(std::move(call));
        answer.wait();
    }

    static const bool show_answers = std::getenv("ORVANTA_FUZZ_SHOW_ANSWERS") != nullptr;
    if (show_answers) std::fprintf(stderr, "%s %s\n", answer.ok() ? "ok" : "error", answer.text().c_str());
    expect(answer.answers() <= 1, "a call was answered more than once");
    expect(answer.answers() == (from_app ? 1 : 0),
           from_app ? "a call was not answered" : "a call from another origin was answered");
    if (!from_app) return 0;
    const json value = json::parse(answer.text(), nullptr, false);
    expect(!value.is_discarded(), "the answer is not JSON", answer.text());
    if (!answer.ok()) expect(value.is_string(), "an error value that is not a text", answer.text());
    orvanta::fuzz::empty_scratch_folder();
    return 0;
}
