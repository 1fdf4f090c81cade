/*
 * Builds the "fs" permission manifest from fixed tables. It starts from an allow/deny pair per
 * command, widens two of the allows and adds the command groups. Then, for each of 25 folders, it
 * adds three scope permissions and six permission sets that pair a command group with one scope
 * permission, and it ends with the default set. Sets name their members by bare identifier, so
 * every group and scope name a rule uses must be one this file adds.
 */
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "command_permissions.hpp"
#include "orvanta/manifests.hpp"

namespace orvanta {
namespace {

using hearth::permission;
using hearth::permission_set;
using strings = std::vector<std::string>;

// clang-format off
const strings fs_commands = {
    "copy_file", "create", "exists", "fstat", "ftruncate", "lstat", "mkdir", "open", "read",
    "read_dir", "read_file", "read_text_file", "read_text_file_lines", "read_text_file_lines_next",
    "remove", "rename", "seek", "size", "stat", "truncate", "unwatch", "watch", "write",
    "write_file", "write_text_file"};
// clang-format on

// Allow-permissions that admit more than their own command.
const std::vector<std::pair<std::string, strings>> wider_allows = {
    {"allow-read-text-file-lines", {"read_text_file_lines", "read_text_file_lines_next"}},
    {"allow-write-file", {"write_file", "open", "write"}},
};

// Further permissions: command groups (and three that carry nothing).
const std::vector<std::pair<std::string, strings>> command_groups = {
    {"read-all",
     {"read_dir", "read_file", "read", "open", "read_text_file", "read_text_file_lines", "read_text_file_lines_next",
      "seek", "stat", "lstat", "fstat", "exists", "watch", "unwatch"}},
    {"read-files",
     {"read_file", "read", "open", "read_text_file", "read_text_file_lines", "read_text_file_lines_next", "seek",
      "stat", "lstat", "fstat", "exists"}},
    {"read-dirs", {"read_dir", "stat", "lstat", "fstat", "exists"}},
    {"read-meta", {"read_dir", "stat", "lstat", "fstat", "exists", "size"}},
    {"write-all",
     {"mkdir", "create", "copy_file", "remove", "rename", "truncate", "ftruncate", "write", "write_file",
      "write_text_file"}},
    {"write-files",
     {"create", "copy_file", "remove", "rename", "truncate", "ftruncate", "write", "write_file", "write_text_file"}},
    // These two list a scope permission's name among their commands; it is kept as a command name,
    // so it admits only a key that no extension offers.
    {"create-app-specific-dirs", {"mkdir", "scope-app-index"}},
    {"read-app-specific-dirs-recursive",
     {"read_dir", "read_file", "read_text_file", "read_text_file_lines", "read_text_file_lines_next", "exists",
      "scope-app-recursive"}},
    {"scope", {}},
    {"deny-webview-data-linux", {}},
    {"deny-webview-data-windows", {}},
};

// "app" stands for the five application folders; every other identifier is one folder.
const strings app_folder_variables = {"$APPCONFIG", "$APPDATA", "$APPLOCALDATA", "$APPCACHE", "$APPLOG"};
// With "app" these make 25 folders, and each one yields 3 scope permissions and 6 sets.
const strings single_folders = {"appcache", "appconfig", "appdata", "applocaldata", "applog",   "audio",
                                "cache",    "config",    "data",    "desktop",      "document", "download",
                                "exe",      "font",      "home",    "localdata",    "log",      "picture",
                                "public",   "resource",  "runtime", "temp",         "template", "video"};

// Scope permissions per folder: the suffixes each variable is followed by, in order.
const std::vector<std::pair<std::string, strings>> scope_kinds = {
    {"-index", {""}},
    {"", {"", "/*"}},
    {"-recursive", {"", "/**"}},
};

// Sets per folder: (set name suffix, command group, scope permission suffix).
struct set_rule {
    // suffix forms the set name, group names one of command_groups, and scope_suffix picks one of
    // the scope_kinds.
    std::string suffix, group, scope_suffix;
};
// For folder "desktop" the third rule gives "allow-desktop-read-recursive" = {"read-all",
// "scope-desktop-recursive"}. The meta rules use "-index", whose only entry is the bare folder
// variable.
const std::vector<set_rule> set_rules = {
    {"-read", "read-all", ""},
    {"-write", "write-all", ""},
    {"-read-recursive", "read-all", "-recursive"},
    {"-write-recursive", "write-all", "-recursive"},
    {"-meta", "read-meta", "-index"},
    {"-meta-recursive", "read-meta", "-recursive"},
};

const strings default_members = {"create-app-specific-dirs", "read-app-specific-dirs-recursive", "deny-default"};
// Both of its members are permissions from command_groups that carry no commands.
const permission_set deny_default{"deny-default", "", {"deny-webview-data-linux", "deny-webview-data-windows"}};

strings variables_of(const std::string& folder) {
    if (folder == "app") return app_folder_variables;
    std::string variable = "$" + folder;
    // The cast to unsigned char is needed because toupper on a negative char is undefined. For
    // example, "download" becomes "$DOWNLOAD".
    for (auto& c : variable) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return {variable};
}

strings folder_identifiers() {
    strings all = {"app"};
    all.insert(all.end(), single_folders.begin(), single_folders.end());
    return all;
}

permission scope_permission(const std::string& folder, const std::string& kind, const strings& suffixes) {
    std::vector<nlohmann::json> entries;
    for (const auto& variable : variables_of(folder)) {
        for (const auto& suffix : suffixes) {
            nlohmann::json entry = nlohmann::json::object();
            entry["path"] = variable + suffix;
            entries.push_back(std::move(entry));
        }
    }
    return permission{"scope-" + folder + kind, {}, {}, {}, std::move(entries), {}};
}

}  // namespace

hearth::permission_manifest fs_manifest() {
    hearth::permission_manifest m = command_permissions(fs_commands);
    // operator[] replaces the allow list of a pair made just above. Both identifiers already
    // exist, so nothing new is created.
    for (const auto& [identifier, commands] : wider_allows) m.permissions[identifier].allow_commands = commands;
    for (const auto& [identifier, commands] : command_groups) {
        // emplace would not replace an existing identifier, and no group name collides with an
        // "allow-"/"deny-" name.
        m.permissions.emplace(identifier, permission{identifier, {}, commands, {}, {}, {}});
    }
    for (const auto& folder : folder_identifiers()) {
        for (const auto& [kind, suffixes] : scope_kinds) {
            auto p = scope_permission(folder, kind, suffixes);
            m.permissions.emplace(p.identifier, std::move(p));
        }
        for (const auto& rule : set_rules) {
            permission_set set{
                "allow-" + folder + rule.suffix, "", {rule.group, "scope-" + folder + rule.scope_suffix}};
            m.permission_sets.emplace(set.identifier, std::move(set));
        }
    }
    m.permission_sets.emplace(deny_default.identifier, deny_default);
    // Members are resolved by name within this manifest: the two app-specific groups and the
    // deny-default set.
    m.default_set = permission_set{"default", "", default_members};
    return m;
}

}  // namespace orvanta
