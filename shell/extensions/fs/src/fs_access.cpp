#include "fs_access.hpp"

namespace hearth {

result<std::unique_ptr<fs_access>> fs_access::create(std::shared_ptr<const access_list> access, user_folders folders,
                                                     std::string app_identifier,
                                                     std::shared_ptr<const runtime_path_scope> picked) {
    std::unique_ptr<fs_access> out(new fs_access());
    if (access) {
        if (const scope* global = access->global_scope("fs")) {
            auto typed = typed_path_scope(*global, folders, app_identifier);
            if (!typed) return typed.failure();
            out->global_ = std::move(typed).value();
        }
    }
    out->access_ = std::move(access);
    out->folders_ = std::move(folders);
    out->app_identifier_ = std::move(app_identifier);
    out->picked_ = picked ? std::move(picked) : std::make_shared<const runtime_path_scope>();
    return out;
}

const path_scope* fs_access::command_scope(std::uint64_t id) const {
    std::lock_guard lock(command_scope_lock_);
    if (const auto cached = command_scopes_.find(id); cached != command_scopes_.end()) return cached->second.get();
    if (!access_) return nullptr;
    const auto found = access_->command_scope_table().find(id);
    if (found == access_->command_scope_table().end()) return nullptr;
    auto typed = typed_path_scope(found->second, folders_, app_identifier_);
    auto& slot = command_scopes_[id];
    slot = std::make_unique<path_scope>(typed ? std::move(typed).value() : path_scope{});
    return slot.get();
}

bool fs_access::admits(std::string_view absolute_path, const std::vector<allowed_command>& grants) const {
    const path_scope picked = picked_->snapshot();
    std::vector<const path_scope*> scopes = {&global_, &picked};
    for (const auto& grant : grants) {
        if (!grant.command_scope_id) continue;
        if (const auto* s = command_scope(*grant.command_scope_id)) scopes.push_back(s);
    }
    return scopes_admit(scopes, absolute_path);
}

}  // namespace hearth
