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
    app_scheme(shell_application& shell, const view_registry& views) : shell_(shell), views_(views) {}

    // The scheme's WebKit callback; `scheme` is the app_scheme.
    static void handle(WebKitURISchemeRequest* request, gpointer scheme);

private:
    void take(WebKitURISchemeRequest* request);
    void serve_page_file(WebKitURISchemeRequest* request, std::string_view path);
    void handle_bridge_call(WebKitURISchemeRequest* request);

    shell_application& shell_;
    const view_registry& views_;
};

}  // namespace hearth::gtk
