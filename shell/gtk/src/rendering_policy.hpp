// How the web views draw: composited with GL where the machine has a GPU, without compositing where
// GL would run in software (there compositing a page with blur filters costs seconds and cores).
#pragma once

#include <string>

#include "hearth/gtk_backend.hpp"

namespace hearth::gtk {

// What tells the two kinds of machine apart, all of it cheap to read: Mesa's switch that forces
// software rendering, and whether a DRI render node (through which GPU drivers offer GL to a
// process without a display connection, as WebKit's web process uses it) exists.
struct rendering_signs {
    const char* libgl_always_software = nullptr;  // the environment variable's value, if set
    bool has_render_node = false;
};

rendering_policy choose_rendering_policy(const rendering_signs& signs);

// Whether `folder` holds a render node (renderD128 and so on).
bool has_render_node(const std::string& folder = "/dev/dri");

rendering_policy rendering_policy_for_this_machine();

}  // namespace hearth::gtk
