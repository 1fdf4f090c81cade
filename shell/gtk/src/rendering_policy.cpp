/*
 * Decides whether the web views use GL compositing, based on Mesa's software switch and on whether
 * a DRI render node exists. has_render_node looks for any entry in the folder whose name starts
 * with renderD.
 */
#include "rendering_policy.hpp"

#include <dirent.h>

#include <cstdlib>
#include <cstring>

namespace hearth::gtk {

namespace {

// Mesa reads the variable as a boolean: unset, empty, "0", "false" and "no" leave GL on the GPU.
bool forces_software(const char* value) {
    if (!value || !*value) return false;
    for (const char* off : {"0", "false", "no"})
        if (std::strcmp(value, off) == 0) return false;
    return true;
}

}  // namespace

rendering_policy choose_rendering_policy(const rendering_signs& signs) {
    // LIBGL_ALWAYS_SOFTWARE=1 gives unaccelerated even with renderD128 present. With the variable
    // unset and renderD128 present, the result is accelerated. With no render node, the result is
    // unaccelerated whatever the variable holds.
    if (forces_software(signs.libgl_always_software) || !signs.has_render_node) return rendering_policy::unaccelerated;
    return rendering_policy::accelerated;
}

bool has_render_node(const std::string& folder) {
    DIR* listing = opendir(folder.c_str());
    if (!listing) return false;
    bool found = false;
    while (const dirent* entry = readdir(listing))
        if (std::strncmp(entry->d_name, "renderD", 7) == 0) {
            found = true;
            break;
        }
    closedir(listing);
    return found;
}

rendering_policy rendering_policy_for_this_machine() {
    return choose_rendering_policy({std::getenv("LIBGL_ALWAYS_SOFTWARE"), has_render_node()});
}

}  // namespace hearth::gtk
