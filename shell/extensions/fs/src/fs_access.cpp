/*
 * Builds the file-system extension's path check and answers it for each call. create compiles the
 * access list's global "fs" scope once, against the user folders and the app identifier, and keeps
 * the shared run-time scope that the plugin grows. admits compiles each kept grant's scope again
 * on every call and takes a snapshot of the run-time scope. It then asks scopes_admit over all of
 * them, so a deny pattern in any one scope refuses the path.
 */
#include "fs_access.hpp"

namespace hearth {

result<std::unique_ptr<fs_access>> fs_access::create(const std::shared_ptr<const access_list>& access,
                                                     user_folders folders, std::string app_identifier,
                                                     std::shared_ptr<const runtime_path_scope> picked) {
    std::unique_ptr<fs_access> out(new fs_access());
    if (access) {
        // With no access list or no "fs" scope, global_ stays empty and matches nothing, but a
        // global scope that fails to compile fails creation as a whole.
        if (const scope* global = access->global_scope("fs")) {
            auto typed = typed_path_scope(*global, folders, app_identifier);
            if (!typed) return typed.failure();
            out->global_ = std::move(typed).value();
        }
    }
    out->folders_ = std::move(folders);
    out->app_identifier_ = std::move(app_identifier);
    // A null run-time scope is replaced by an empty one, so admits can always dereference picked_.
    out->picked_ = picked ? std::move(picked) : std::make_shared<const runtime_path_scope>();
    return out;
}

// A grant's scope whose variable cannot be resolved, or whose pattern does not compile, admits and
// refuses nothing.
bool fs_access::admits(std::string_view absolute_path, const std::vector<allowed_command>& grants) const {
    std::vector<path_scope> granted;
    granted.reserve(grants.size());
    for (const auto& grant : grants) {
        if (!grant.command_scope) continue;
        if (auto typed = typed_path_scope(*grant.command_scope, folders_, app_identifier_))
            granted.push_back(std::move(typed).value());
    }
    const path_scope picked = picked_->snapshot();
    // The pointers are only valid during this call: `picked` is a local copy, and `granted` gets
    // no more elements once they are taken.
    std::vector<const path_scope*> scopes = {&global_, &picked};
    for (const auto& s : granted) scopes.push_back(&s);
    return scopes_admit(scopes, absolute_path);
}

}  // namespace hearth
