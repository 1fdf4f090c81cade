// The file-system extension's path check: the call's combined scope (the global "fs" scope and
// the scopes of the kept entries) and the run-time scope.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "hearth/access_list.hpp"
#include "path_scope.hpp"

namespace hearth {

class fs_access {
public:
    // An empty access list gives an extension that admits only what is picked at run time.
    static result<std::unique_ptr<fs_access>> create(std::shared_ptr<const access_list> access, user_folders folders,
                                                     std::string app_identifier,
                                                     std::shared_ptr<const runtime_path_scope> picked);

    bool admits(std::string_view absolute_path, const std::vector<allowed_command>& grants) const;

private:
    fs_access() = default;
    const path_scope* command_scope(std::uint64_t id) const;

    std::shared_ptr<const access_list> access_;
    user_folders folders_;
    std::string app_identifier_;
    path_scope global_;
    std::shared_ptr<const runtime_path_scope> picked_;
    mutable std::mutex command_scope_lock_;
    mutable std::map<std::uint64_t, std::unique_ptr<path_scope>> command_scopes_;  // filled on first use
};

}  // namespace hearth
