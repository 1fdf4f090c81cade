// The handler of the app origin's scheme: page files from the shell's asset server, and the
// command bridge's path.
#pragma once

#include <webkit2/webkit2.h>

#include "../src/webview_module.hpp"
#include "view_registry.hpp"

namespace hearth::gtk {

inline constexpr const char* app_scheme_name = "app";

class app_scheme {
public:
    // report_first_answer: "first bridge answer" on stdout once, for the start-up benchmark.
    app_scheme(webview_host& host, const view_registry& views, bool report_first_answer = false)
        : host_(host), views_(views), report_first_answer_(report_first_answer) {}
    void handle(WebKitURISchemeRequest* request);

private:
    void serve_page_file(WebKitURISchemeRequest* request, std::string_view path);
    void handle_bridge_call(WebKitURISchemeRequest* request);

    webview_host& host_;
    const view_registry& views_;
    bool report_first_answer_;
};

}  // namespace hearth::gtk
