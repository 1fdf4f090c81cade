// The file-system extension's path check: the call's combined scope (the global "fs" scope, the
// scopes of the grants the dispatcher kept, and the run-time scope).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "hearth/access_list.hpp"
#include "path_scope.hpp"

namespace hearth {

class fs_access {
public:
    // An empty access list gives an extension that admits only what is picked at run time.
    static result<std::unique_ptr<fs_access>> create(const std::shared_ptr<const access_list>& access,
                                                     user_folders folders, std::string app_identifier,
                                                     std::shared_ptr<const runtime_path_scope> picked);

    bool admits(std::string_view absolute_path, const std::vector<allowed_command>& grants) const;

private:
    fs_access() = default;

    user_folders folders_;
    std::string app_identifier_;
    path_scope global_;
    std::shared_ptr<const runtime_path_scope> picked_;
};

}  // namespace hearth
