// The test variant's module: WebKitWebDriver drives the program through an automation session,
// and with HEARTH_TEST_REPORT_START_UP set the start-up marks go to standard output, one line
// each, flushed at once so that their arrival times the moment.
#include "test_seams.hpp"

#include <cstdio>
#include <mutex>
#include <string>

namespace hearth::gtk::test_seams {

namespace {

// Filled by context_made() and read by web_view_for_session(); main_handed_out lets only the first
// session request get the main window.
struct automation_state {
    std::string application_name;
    std::string application_version;
    automation_views views;
    bool main_handed_out = false;
    int extra_windows = 0;
};

// A function-local static, built on first use and shared by every caller.
automation_state& automation() {
    static automation_state state;
    return state;
}

bool reports_start_up() {
    // Read once, on the first call; only whether the variable is present counts, not its value.
    static const bool asked = g_getenv("HEARTH_TEST_REPORT_START_UP") != nullptr;
    return asked;
}

void report(const char* mark) {
    std::fputs(mark, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// The first browsing context is the main window; later ones are new windows on the app page.
WebKitWebView* web_view_for_session() {
    auto& state = automation();
    if (!state.main_handed_out) {
        state.main_handed_out = true;
        // When main() gives null, this first request falls through and opens a new window instead.
        if (auto* main = state.views.main()) return main;
    }
    window_definition extra;
    // The counter never goes back, so the labels "automation-1", "automation-2", and so on stay
    // distinct.
    extra.label = "automation-" + std::to_string(++state.extra_windows);
    extra.title = state.application_name;
    return state.views.open(extra);
}

void begin_session(WebKitAutomationSession* session) {
    const auto& state = automation();
    WebKitApplicationInfo* info = webkit_application_info_new();
    webkit_application_info_set_name(info, state.application_name.c_str());
    unsigned major = 0, minor = 0, micro = 0;
    // Parts that are missing stay 0: "2.5" gives 2.5.0.
    std::sscanf(state.application_version.c_str(), "%u.%u.%u", &major, &minor, &micro);
    webkit_application_info_set_version(info, major, minor, micro);
    webkit_automation_session_set_application_info(session, info);
    webkit_application_info_unref(info);
    // Each view the session asks for comes from web_view_for_session(): the main window first, new
    // windows after.
    g_signal_connect(session, "create-web-view", G_CALLBACK(+[](WebKitAutomationSession*, gpointer) -> WebKitWebView* {
                         return web_view_for_session();
                     }),
                     nullptr);
}

}  // namespace

void context_made(WebKitWebContext* context, const module_options& options, automation_views views) {
    auto& state = automation();
    state.application_name = options.application_name;
    state.application_version = options.application_version;
    state.views = std::move(views);
    // Without this, WebDriver could not start a session on this context, and "automation-started"
    // would not fire.
    webkit_web_context_set_automation_allowed(context, TRUE);
    g_signal_connect(
        context, "automation-started",
        G_CALLBACK(+[](WebKitWebContext*, WebKitAutomationSession* session, gpointer) { begin_session(session); }),
        nullptr);
}

bool automated() { return true; }

void main_view_made(WebKitWebView* view) {
    if (!reports_start_up()) return;
    g_signal_connect(view, "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer) {
                         // Fires on every finished load of the main view, so a reload prints the
                         // mark again.
                         if (event == WEBKIT_LOAD_FINISHED) report("page loaded");
                     }),
                     nullptr);
}

void call_answered() {
    static std::once_flag said;
    // call_once prints the mark for the first answered call only, even when calls come from
    // several threads.
    if (reports_start_up()) std::call_once(said, [] { report("first bridge answer"); });
}

}  // namespace hearth::gtk::test_seams
