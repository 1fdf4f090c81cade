// The seam between the backend and its WebKitGTK module. The module is a shared object that the
// backend loads at run time, so a machine without the WebKitGTK runtime still starts the program
// and can say what is missing. Both sides are built by the same compiler from the same headers.
// The module links nothing of the shell core: it reaches the shell through the virtual methods of
// `shell_application` and uses only what the core's headers define.
#pragma once

#include <string>

#include "hearth/result.hpp"
#include "hearth/shell.hpp"
#include "hearth/window_definition.hpp"
#include "rendering_policy.hpp"

namespace hearth::gtk {

struct module_options {
    std::string application_name;
    std::string application_version;
    std::string data_directory;  // per-user web storage
    std::string cache_directory;
    rendering_policy rendering = rendering_policy::accelerated;
};

// What the module offers. Every method runs on the main thread after gtk_init; the module ends the
// GTK main loop when its last window closes.
class webview_module {
public:
    virtual ~webview_module() = default;
    virtual result<void> start(shell_application& shell, const module_options& options) = 0;
    virtual result<void> open_window(const window_definition& definition) = 0;
};

// The module's one exported symbol: returns a new module object owned by the caller.
using make_webview_module_fn = webview_module* (*)();
inline constexpr const char* make_webview_module_symbol = "hearth_make_webview_module";

}  // namespace hearth::gtk
