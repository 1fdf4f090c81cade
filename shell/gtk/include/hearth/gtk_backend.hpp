// The GTK/WebKitGTK backend, which the program hands to the shell builder.
#pragma once

#include <memory>

#include "hearth/backend.hpp"

namespace hearth::gtk {

struct backend_options {
    // The test variant only: WebKit automation, and the HEARTH_TEST_* environment variables that
    // force the web-view module, force the rendering policy and report the main page's load.
    bool test_seams = false;
};

std::unique_ptr<backend> make_gtk_backend(backend_options options = {});

}  // namespace hearth::gtk
