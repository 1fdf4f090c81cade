// The seam between the backend and its WebKitGTK module. The module is a shared object that the
// backend loads at run time, so a machine without the WebKitGTK runtime still starts the program
// and can say what is missing. Both sides are built by the same compiler from the same headers;
// the module calls nothing of the shell core that is not defined in a header.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "hearth/app_context.hpp"
#include "hearth/asset_server.hpp"
#include "hearth/command_call.hpp"
#include "hearth/result.hpp"
#include "hearth/window_definition.hpp"
#include "rendering_policy.hpp"

namespace hearth::gtk {

// ok: the JSON answer; !ok: the JSON error value. Called at most once, on any thread.
using bridge_answer = std::function<void(bool ok, std::string json_text)>;

// What the module asks of the shell. Called on the main thread.
class webview_host {
public:
    virtual ~webview_host() = default;
    virtual asset_response serve_page_file(std::string_view request_path) = 0;
    // Hands a call record, its body unread, to the shell, which checks it and answers through
    // `answer` (or lets it go unanswered when its key or origin is wrong).
    virtual void dispatch(command_call call, bridge_answer answer) = 0;
    // For the page-side entry point only; the shell alone compares keys.
    virtual const std::string& invoke_key() const = 0;
    virtual std::vector<std::string> page_scripts() const = 0;
    virtual const window_icon& default_icon() const = 0;
    virtual void last_window_closed() = 0;
};

struct module_options {
    std::string application_name;
    std::string application_version;
    std::string data_directory;  // per-user web storage
    std::string cache_directory;
    bool automation_allowed = false;  // the test variant only
    // The test variant only, for benchmarks: "page loaded" and "first bridge answer" on stdout.
    bool report_start_up = false;
    rendering_policy rendering = rendering_policy::accelerated;
};

// What the module offers. Every method runs on the main thread after gtk_init.
class webview_module {
public:
    virtual ~webview_module() = default;
    virtual result<void> start(webview_host& host, const module_options& options) = 0;
    virtual result<void> open_window(const window_definition& definition) = 0;
};

// The module's one exported symbol: returns a new module object owned by the caller.
using make_webview_module_fn = webview_module* (*)();
inline constexpr const char* make_webview_module_symbol = "hearth_make_webview_module";
inline constexpr const char* webview_module_file = "libhearth_webkit.so";

}  // namespace hearth::gtk
