// The GTK/WebKitGTK backend, which the program hands to the shell builder.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "hearth/backend.hpp"

namespace hearth::gtk {

// How the web views draw: composited with GL, or without compositing.
enum class rendering_policy { accelerated, unaccelerated };

struct backend_options {
    // The web-view module's file, looked for beside the program, then in `library_folder` (where an
    // install puts it; empty for none).
    std::string module_file = "libhearth_webkit.so";
    std::string library_folder;
    // This one file and no other place (the test variant hides the module with it).
    std::optional<std::string> module_path;
    // None: chosen for this machine.
    std::optional<rendering_policy> rendering;
};

std::unique_ptr<backend> make_gtk_backend(backend_options options = {});

}  // namespace hearth::gtk
