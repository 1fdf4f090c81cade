// "plugin:fs|write_file": the raw body written to the path of the `path` header.
#pragma once

#include <string_view>

#include "fs_access.hpp"
#include "hearth/command_call.hpp"
#include "temporary_file.hpp"

namespace hearth {

// Checks the headers and the path, then streams the raw body into the file as it arrives (the
// reads wait: call it on a worker thread); the error carries the text the page receives.
// Relative paths are taken from `working_folder`.
result<void> write_file_command(const command_call& call, const fs_access& access, std::string_view working_folder,
                                temporaries how = temporaries::nameless_first);

}  // namespace hearth
