// The file-system extension ("plugin:fs|..."): path-checked file operations for the page.
#pragma once

#include <memory>
#include <string>

#include "hearth/plugin.hpp"

namespace hearth {

// The extension's run-time scope, which grows while the program runs (the dialog extension adds
// what the user picks); nothing is ever taken out of it.
class fs_runtime_scope {
public:
    virtual ~fs_runtime_scope() = default;
    // The one file `path`.
    virtual void allow_file(const std::string& path) = 0;
    // The folder `path` and what lies directly inside it, or everything below it when recursive.
    virtual void allow_directory(const std::string& path, bool recursive) = 0;
};

// The plugin object also implements fs_runtime_scope (reach it through plugin_host::find_plugin("fs")).
std::unique_ptr<shell_plugin> make_fs_plugin();

}  // namespace hearth
