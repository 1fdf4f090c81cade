// The resolved grant of extension commands to pages, and its lookup.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "hearth/glob.hpp"

namespace hearth {

struct permission_manifest;  // see hearth/permission_manifest.hpp
using manifest_set = std::map<std::string, permission_manifest, std::less<>>;

enum class execution_context_kind { local, remote };

struct execution_context {
    execution_context_kind kind = execution_context_kind::local;
    std::string url_pattern;  // remote only: the URL Pattern text
};

// Untyped entries ({"path": ...} or {"url": ...}) as the manifests hold them.
struct scope {
    std::vector<nlohmann::json> allow;
    std::vector<nlohmann::json> deny;
};

struct allowed_command {
    execution_context context;
    std::vector<glob_pattern> window_patterns;
    std::vector<glob_pattern> webview_patterns;
    std::optional<std::uint64_t> command_scope_id;
    // The entry of the command-scope table that command_scope_id names, set by the access list
    // (null for none), so that a command reads its grants' scopes from the grants themselves.
    const scope* command_scope = nullptr;
};

struct call_site {
    std::string_view command;
    std::string_view window_label;
    std::string_view webview_label;
    bool page_is_local = false;    // the calling page is served from the app origin
    std::string_view page_origin;  // for remote entries
};

// Built once at start and only read after: any thread may look up at once.
class access_list {
public:
    access_list();
    access_list(std::shared_ptr<const manifest_set> manifests,
                std::map<std::string, std::vector<allowed_command>, std::less<>> allow_table,
                std::map<std::string, std::vector<allowed_command>, std::less<>> deny_table,
                std::map<std::uint64_t, scope> command_scope_table,
                std::map<std::string, scope, std::less<>> global_scope_table, bool check_app_commands);
    // Its entries point into its own command-scope table.
    access_list(const access_list&) = delete;
    access_list& operator=(const access_list&) = delete;

    // Copies of the matching allow entries with their command scopes, or none (also when a deny
    // entry matches).
    std::optional<std::vector<allowed_command>> find_grants(const call_site& site) const;

    const manifest_set& manifests() const;
    const std::map<std::string, std::vector<allowed_command>, std::less<>>& allow_table() const;
    const std::map<std::string, std::vector<allowed_command>, std::less<>>& deny_table() const;
    const std::map<std::uint64_t, scope>& command_scope_table() const;
    const std::map<std::string, scope, std::less<>>& global_scope_table() const;
    const scope* global_scope(std::string_view extension) const;
    bool check_app_commands() const;

private:
    std::shared_ptr<const manifest_set> manifests_;
    std::map<std::string, std::vector<allowed_command>, std::less<>> allow_table_;
    std::map<std::string, std::vector<allowed_command>, std::less<>> deny_table_;
    std::map<std::uint64_t, scope> command_scope_table_;
    std::map<std::string, scope, std::less<>> global_scope_table_;
    bool check_app_commands_ = false;
};

}  // namespace hearth
