/*
 * Decides which allow-list entries admit a page's call to a command, and holds the permission
 * tables the list was built from. find_grants looks in the deny table first, where any matching
 * entry refuses the call, and then returns copies of the matching allow entries. An entry matches
 * when its execution context is local, the page is local, and one of its webview or window
 * patterns matches the caller's label. The constructor links each allow entry to its command scope
 * once, so the copies handed out point into this object's own scope table.
 */
#include "hearth/access_list.hpp"

#include "hearth/permission_manifest.hpp"

namespace hearth {
namespace {

// An empty pattern list matches nothing, so an entry with neither webview nor window patterns
// never admits a call.
bool any_matches(const std::vector<glob_pattern>& patterns, std::string_view label) {
    for (const auto& pattern : patterns) {
        if (pattern.matches(label)) return true;
    }
    return false;
}

// Remote entries would need a URL-pattern matcher; this shell has none, so a remote entry never
// admits a call (the program's list holds local entries only).
bool context_matches(const execution_context& context, const call_site& site) {
    return context.kind == execution_context_kind::local && site.page_is_local;
}

// Either label is enough: a match on the webview's label or on its window's label admits the call.
bool entry_matches(const allowed_command& entry, const call_site& site) {
    return context_matches(entry.context, site) && (any_matches(entry.webview_patterns, site.webview_label) ||
                                                    any_matches(entry.window_patterns, site.window_label));
}

std::vector<allowed_command> matching_entries(const std::vector<allowed_command>& entries, const call_site& site) {
    std::vector<allowed_command> kept;
    for (const auto& entry : entries) {
        if (entry_matches(entry, site)) kept.push_back(entry);
    }
    return kept;
}

// Only the allow table is linked here; deny entries are left as given. An id missing from the
// scope table sets the pointer to null rather than leaving an old value.
void point_at_command_scopes(std::map<std::string, std::vector<allowed_command>, std::less<>>& table,
                             const std::map<std::uint64_t, scope>& scopes) {
    for (auto& [command, entries] : table)
        for (auto& entry : entries) {
            if (!entry.command_scope_id) continue;
            const auto found = scopes.find(*entry.command_scope_id);
            entry.command_scope = found == scopes.end() ? nullptr : &found->second;
        }
}

// One shared empty set lets manifests() dereference without a check, even when no manifests were
// given.
const std::shared_ptr<const manifest_set>& no_manifests() {
    static const auto empty = std::make_shared<const manifest_set>();
    return empty;
}

}  // namespace

access_list::access_list() : manifests_(no_manifests()) {}

access_list::access_list(std::shared_ptr<const manifest_set> manifests,
                         std::map<std::string, std::vector<allowed_command>, std::less<>> allow_table,
                         std::map<std::string, std::vector<allowed_command>, std::less<>> deny_table,
                         std::map<std::uint64_t, scope> command_scope_table,
                         std::map<std::string, scope, std::less<>> global_scope_table, bool check_app_commands)
    : manifests_(std::move(manifests)),
      allow_table_(std::move(allow_table)),
      deny_table_(std::move(deny_table)),
      command_scope_table_(std::move(command_scope_table)),
      global_scope_table_(std::move(global_scope_table)),
      check_app_commands_(check_app_commands) {
    if (!manifests_) manifests_ = no_manifests();
    point_at_command_scopes(allow_table_, command_scope_table_);
}

// Deny wins: if a command is in both tables, one matching deny entry refuses the call whatever the
// allow entries say. No grant comes back as nullopt, never as an empty vector. The scope pointers
// in the returned entries stay valid only while this access_list lives.
std::optional<std::vector<allowed_command>> access_list::find_grants(const call_site& site) const {
    if (const auto denied = deny_table_.find(site.command); denied != deny_table_.end()) {
        if (!matching_entries(denied->second, site).empty()) return std::nullopt;
    }
    const auto allowed = allow_table_.find(site.command);
    if (allowed == allow_table_.end()) return std::nullopt;
    auto kept = matching_entries(allowed->second, site);
    if (kept.empty()) return std::nullopt;
    return kept;
}

const manifest_set& access_list::manifests() const { return *manifests_; }

const std::map<std::string, std::vector<allowed_command>, std::less<>>& access_list::allow_table() const {
    return allow_table_;
}

const std::map<std::string, std::vector<allowed_command>, std::less<>>& access_list::deny_table() const {
    return deny_table_;
}

const std::map<std::uint64_t, scope>& access_list::command_scope_table() const { return command_scope_table_; }

const std::map<std::string, scope, std::less<>>& access_list::global_scope_table() const { return global_scope_table_; }

const scope* access_list::global_scope(std::string_view extension) const {
    const auto found = global_scope_table_.find(extension);
    return found == global_scope_table_.end() ? nullptr : &found->second;
}

bool access_list::check_app_commands() const { return check_app_commands_; }

}  // namespace hearth
