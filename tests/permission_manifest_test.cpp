// The built-in manifests and what their names expand to.
#include <gtest/gtest.h>

#include <ostream>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "hearth/capability.hpp"
#include "orvanta/manifests.hpp"

namespace {

// Built only once and shared by every test, in the same way as the access list.
const hearth::manifest_set& manifests() {
    static const auto set = orvanta::builtin_manifests();
    return *set;
}

struct expansion {
    // Repeats are kept so that tests can catch a command reached twice.
    std::vector<std::string> commands;  // allow commands, in order, with repeats
    std::vector<std::string> denied;
    std::vector<std::string> entries;  // allow-scope patterns, in order
    std::vector<std::string> keys;     // "extension|command" of each allow command
    std::size_t permissions = 0;
};

// Expands a permission name and flattens every reached permission in reach order. A failed
// expansion records a test failure and returns an empty expansion, so the later comparisons fail
// instead of reading a missing value.
expansion expand(const std::string& name) {
    auto reached = hearth::expand_permission_name(manifests(), name);
    EXPECT_TRUE(reached.ok()) << name << ": " << (reached.ok() ? "" : reached.failure().message);
    expansion out;
    if (!reached) return out;
    for (const auto& r : reached.value()) {
        ++out.permissions;
        const auto& p = *r.definition;
        out.commands.insert(out.commands.end(), p.allow_commands.begin(), p.allow_commands.end());
        for (const auto& c : p.allow_commands) {
            // Pairs each command with the extension of the manifest it came from, so the same
            // command from two extensions stays distinct.
            out.keys.push_back(std::string(hearth::extension_of_manifest(r.manifest_key)) + "|" + c);
        }
        out.denied.insert(out.denied.end(), p.deny_commands.begin(), p.deny_commands.end());
        if (p.allow_scope) {
            for (const auto& e : *p.allow_scope) out.entries.push_back(e.begin().value().get<std::string>());
        }
    }
    return out;
}

std::set<std::string> distinct(const std::vector<std::string>& v) { return {v.begin(), v.end()}; }

// Each row lists a manifest's permission count, permission-set count and default-set member count.
// core has no permissions of its own but a nine-member default, and fs is the only manifest with
// sets. Permissions total 0+28+8+10+44+16+2+22+36+152+10+136+7 = 471.
TEST(BuiltinManifests, Counts) {
    struct row {
        const char* key;
        std::size_t permissions, sets, defaults;
    };
    const row rows[] = {{"core", 0, 0, 9},           {"core:app", 28, 0, 7},   {"core:event", 8, 0, 4},
                        {"core:image", 10, 0, 5},    {"core:menu", 44, 0, 22}, {"core:path", 16, 0, 8},
                        {"core:resources", 2, 0, 1}, {"core:tray", 22, 0, 11}, {"core:webview", 36, 0, 4},
                        {"core:window", 152, 0, 26}, {"dialog", 10, 0, 5},     {"fs", 136, 151, 3},
                        {"opener", 7, 0, 3}};
    ASSERT_EQ(manifests().size(), std::size(rows));
    std::size_t permissions = 0, sets = 0, defaults = 0;
    for (const auto& r : rows) {
        const auto found = manifests().find(r.key);
        ASSERT_NE(found, manifests().end()) << r.key;
        const auto& m = found->second;
        EXPECT_EQ(m.permissions.size(), r.permissions) << r.key;
        EXPECT_EQ(m.permission_sets.size(), r.sets) << r.key;
        ASSERT_TRUE(m.default_set.has_value()) << r.key;
        EXPECT_EQ(m.default_set->members.size(), r.defaults) << r.key;
        permissions += m.permissions.size();
        sets += m.permission_sets.size();
        // Every row must have a default set, so this counts the manifests.
        defaults += 1;
    }
    EXPECT_EQ(permissions, 471u);
    EXPECT_EQ(sets, 151u);
    EXPECT_EQ(defaults, 13u);
}

// No permission or set is named "default", no identifier names both a permission and a set, and no
// permission holds both commands and an allow scope.
TEST(BuiltinManifests, Invariants) {
    for (const auto& [key, m] : manifests()) {
        EXPECT_EQ(m.default_set->identifier, "default");
        EXPECT_EQ(m.default_set->description, "");
        EXPECT_FALSE(m.permissions.contains("default")) << key;
        EXPECT_FALSE(m.permission_sets.contains("default")) << key;
        for (const auto& [id, p] : m.permissions) {
            EXPECT_EQ(p.identifier, id);
            EXPECT_FALSE(p.description.has_value()) << key << ":" << id;
            EXPECT_FALSE(p.deny_scope.has_value()) << key << ":" << id;
            EXPECT_FALSE(m.permission_sets.contains(id)) << key << ":" << id;
            const bool commands = !p.allow_commands.empty() || !p.deny_commands.empty();
            EXPECT_FALSE(commands && p.allow_scope.has_value()) << key << ":" << id;
        }
        for (const auto& [id, s] : m.permission_sets) {
            EXPECT_EQ(s.identifier, id);
            EXPECT_EQ(s.description, "");
        }
    }
}

// Each command has an "allow-" permission that only allows it and a "deny-" permission that only
// denies it. The command's underscores become dashes in these names.
TEST(BuiltinManifests, CommandPermissionPairs) {
    const auto& window = manifests().at("core:window").permissions;
    EXPECT_EQ(window.at("allow-set-title").allow_commands, std::vector<std::string>{"set_title"});
    EXPECT_TRUE(window.at("allow-set-title").deny_commands.empty());
    EXPECT_EQ(window.at("deny-set-title").deny_commands, std::vector<std::string>{"set_title"});
    EXPECT_TRUE(window.at("deny-set-title").allow_commands.empty());
    const auto& app = manifests().at("core:app").permissions;
    EXPECT_EQ(app.at("allow-hearth-version").allow_commands, std::vector<std::string>{"hearth_version"});
}

TEST(ManifestExpansion, CorePathDefaultIsItsEightAllows) {
    const auto e = expand("core:path:default");
    EXPECT_EQ(e.permissions, 8u);
    EXPECT_EQ(e.commands, (std::vector<std::string>{"resolve_directory", "resolve", "normalize", "join", "dirname",
                                                    "extname", "basename", "is_absolute"}));
}

// Each of the 88 permissions grants one distinct command. The per-extension counts equal the
// program's grant except webview, which is 4 here against 5 there; the missing one is
// create_webview_window.
TEST(ManifestExpansion, CoreDefaultAdmitsEightyEightCommands) {
    const auto e = expand("core:default");
    EXPECT_EQ(e.permissions, 88u);
    EXPECT_EQ(e.commands.size(), 88u);
    EXPECT_EQ(distinct(e.keys).size(), 88u);
    std::map<std::string, std::size_t> per_extension;
    // The extension is the part of the key before the bar.
    for (const auto& key : e.keys) per_extension[key.substr(0, key.find('|'))]++;
    const std::map<std::string, std::size_t> expected = {{"app", 7},   {"event", 4},   {"image", 5},
                                                         {"menu", 22}, {"path", 8},    {"resources", 1},
                                                         {"tray", 11}, {"webview", 4}, {"window", 26}};
    EXPECT_EQ(per_extension, expected);
    EXPECT_TRUE(e.denied.empty());
}

// name is the fs permission identifier without its "fs:" prefix. denied defaults to none.
struct fs_case {
    const char* name;
    std::vector<std::string> commands;
    std::vector<std::string> entries;
    std::vector<std::string> denied = {};
};

void PrintTo(const fs_case& c, std::ostream* out) { *out << c.name; }

class FsExpansion : public testing::TestWithParam<fs_case> {};

TEST_P(FsExpansion, ExpandsTo) {
    const auto& c = GetParam();
    const auto e = expand(std::string("fs:") + c.name);
    EXPECT_EQ(e.commands, c.commands);
    EXPECT_EQ(e.entries, c.entries);
    EXPECT_EQ(e.denied, c.denied);
}

// Listed in the order the read permissions expand, since the comparison is ordered.
const std::vector<std::string> read_all = {"read_dir",
                                           "read_file",
                                           "read",
                                           "open",
                                           "read_text_file",
                                           "read_text_file_lines",
                                           "read_text_file_lines_next",
                                           "seek",
                                           "stat",
                                           "lstat",
                                           "fstat",
                                           "exists",
                                           "watch",
                                           "unwatch"};
// The only list here that includes size.
const std::vector<std::string> read_meta = {"read_dir", "stat", "lstat", "fstat", "exists", "size"};
const std::vector<std::string> write_all = {"mkdir",    "create",    "copy_file", "remove",     "rename",
                                            "truncate", "ftruncate", "write",     "write_file", "write_text_file"};

INSTANTIATE_TEST_SUITE_P(
    Cases, FsExpansion,
    testing::Values(
        fs_case{"allow-home-read", read_all, {"$HOME", "$HOME/*"}}, fs_case{"allow-home-meta", read_meta, {"$HOME"}},
        fs_case{"allow-download-write-recursive", write_all, {"$DOWNLOAD", "$DOWNLOAD/**"}},
        fs_case{"allow-app-meta", read_meta, {"$APPCONFIG", "$APPDATA", "$APPLOCALDATA", "$APPCACHE", "$APPLOG"}},
        fs_case{"allow-write-file", {"write_file", "open", "write"}, {}},
        fs_case{"deny-write-file", {}, {}, {"write_file"}},
        fs_case{"allow-read-text-file-lines", {"read_text_file_lines", "read_text_file_lines_next"}, {}},
        fs_case{"deny-read-text-file-lines", {}, {}, {"read_text_file_lines"}}, fs_case{"deny-default", {}, {}}),
    [](const testing::TestParamInfo<fs_case>& info) {
        std::string name = info.param.name;
        // gtest test names accept only letters, digits and underscores, so dashes become
        // underscores.
        for (auto& c : name) c = c == '-' ? '_' : c;
        return name;
    });

// Among fs permissions, only allow-size and read-meta list size. Among fs sets, exactly those
// ending in "-meta" or "-meta-recursive" reach it.
TEST(ManifestExpansion, FsSizeOnlyThroughAllowSizeAndReadMeta) {
    std::set<std::string> granting;
    const auto& fs = manifests().at("fs");
    for (const auto& [id, p] : fs.permissions) {
        for (const auto& c : p.allow_commands) {
            if (c == "size") granting.insert(id);
        }
    }
    EXPECT_EQ(granting, (std::set<std::string>{"allow-size", "read-meta"}));
    for (const auto& [id, s] : fs.permission_sets) {
        const bool meta = id.ends_with("-meta") || id.ends_with("-meta-recursive");
        EXPECT_EQ(distinct(expand("fs:" + id).commands).contains("size"), meta) << id;
    }
}

TEST(ManifestExpansion, OpenerDefaultLeavesOutOpenPath) {
    const auto e = expand("opener:default");
    EXPECT_EQ(e.commands, (std::vector<std::string>{"open_url", "reveal_item_in_dir"}));
    EXPECT_EQ(e.entries, (std::vector<std::string>{"mailto:*", "tel:*", "http://*", "https://*"}));
    const auto& opener = manifests().at("opener").permissions;
    // open_path is still present in the manifest, so the default set omits it by choice rather
    // than by absence.
    EXPECT_TRUE(opener.contains("allow-open-path"));
    EXPECT_TRUE(opener.contains("deny-open-path"));
}

TEST(ManifestExpansion, WebviewDefaultLeavesOutCreateWebviewWindow) {
    const auto e = expand("core:webview:default");
    EXPECT_EQ(distinct(e.commands).count("create_webview_window"), 0u);
    EXPECT_EQ(expand("core:webview:allow-create-webview-window").commands,
              std::vector<std::string>{"create_webview_window"});
}

// Fails for an unknown permission, an unknown manifest, a manifest key with no permission, a name
// with no colon, and fs placed under core.
TEST(ManifestExpansion, UnknownNamesAreErrors) {
    for (const char* name : {"fs:allow-nowhere-read", "nosuch:default", "core:path", "nocolon", "core:fs:default"}) {
        EXPECT_FALSE(hearth::expand_permission_name(manifests(), name).ok()) << name;
    }
}

}  // namespace
