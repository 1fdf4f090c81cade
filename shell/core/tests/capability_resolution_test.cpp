// Resolution of a capability over small hand-made manifests, and the lookup's deny step.
#include <gtest/gtest.h>

#include "hearth/capability.hpp"

namespace {

using hearth::permission;
using hearth::permission_manifest;
using hearth::permission_set;

// Builds a "files" manifest whose sets repeat themselves ("twice") or name themselves ("loop"). It
// also builds a "core" manifest whose default set reaches into "core:win". In each permission, the
// third field lists allowed commands, the fourth denied commands and the fifth scope entries, as
// the tables checked below show.
std::shared_ptr<const hearth::manifest_set> sample_manifests() {
    auto set = std::make_shared<hearth::manifest_set>();
    permission_manifest files;
    files.permissions.emplace("allow-write", permission{"allow-write", {}, {"write"}, {}, {}, {}});
    files.permissions.emplace("deny-write", permission{"deny-write", {}, {}, {"write"}, {}, {}});
    files.permissions.emplace(
        "scope-tmp", permission{"scope-tmp", {}, {}, {}, std::vector<nlohmann::json>{{{"path", "/tmp/*"}}}, {}});
    files.permissions.emplace(
        "read-scoped",
        permission{"read-scoped", {}, {"read"}, {}, std::vector<nlohmann::json>{{{"path", "/srv"}}}, {}});
    files.permission_sets.emplace("writes", permission_set{"writes", "", {"allow-write", "scope-tmp"}});
    files.permission_sets.emplace("twice", permission_set{"twice", "", {"writes", "writes"}});
    files.permission_sets.emplace("loop", permission_set{"loop", "", {"loop"}});
    files.default_set = permission_set{"default", "", {"writes"}};
    set->emplace("files", std::move(files));
    permission_manifest core;
    core.default_set = permission_set{"default", "", {"core:win:default"}};
    set->emplace("core", std::move(core));
    permission_manifest win;
    win.permissions.emplace("allow-title", permission{"allow-title", {}, {"title"}, {}, {}, {}});
    win.default_set = permission_set{"default", "", {"allow-title"}};
    set->emplace("core:win", std::move(win));
    return set;
}

// A capability for window main only, with no web-view labels.
hearth::capability grant_of(std::vector<std::string> permissions) {
    hearth::capability c;
    c.windows = {"main"};
    c.permissions = std::move(permissions);
    return c;
}

// Uses the same label for window and web view, with the flag set true and the app origin.
hearth::call_site local_call(std::string_view command, std::string_view window = "main") {
    return {command, window, window, true, "app://localhost"};
}

// files:twice reaches allow-write through writes twice, and files:default reaches it once more,
// giving 3 allow entries. scope-tmp likewise gives 3 global scope entries, and find_grants hands
// all 3 back.
TEST(CapabilityResolution, RepeatsCountOncePerReach) {
    auto list = hearth::resolve_capability(sample_manifests(), grant_of({"files:twice", "files:default"}));
    ASSERT_TRUE(list.ok()) << list.failure().message;
    const auto& access = *list.value();
    EXPECT_EQ(access.allow_table().at("plugin:files|write").size(), 3u);
    EXPECT_EQ(access.global_scope("files")->allow.size(), 3u);
    EXPECT_EQ(access.find_grants(local_call("plugin:files|write"))->size(), 3u);
}

// core:default leads to core:win:default and then allow-title, which is registered as
// plugin:win|title with the "core:" part dropped.
TEST(CapabilityResolution, CoreManifestsGrantTheBareExtensionName) {
    auto list = hearth::resolve_capability(sample_manifests(), grant_of({"core:default"}));
    ASSERT_TRUE(list.ok());
    EXPECT_TRUE(list.value()->allow_table().contains("plugin:win|title"));
    EXPECT_FALSE(list.value()->allow_table().contains("plugin:core:win|title"));
}

TEST(CapabilityResolution, DenyEntriesRefuseFirst) {
    auto list = hearth::resolve_capability(sample_manifests(), grant_of({"files:allow-write", "files:deny-write"}));
    ASSERT_TRUE(list.ok());
    EXPECT_EQ(list.value()->deny_table().at("plugin:files|write").size(), 1u);
    // A deny entry refuses the call even though an allow entry for the same command exists.
    EXPECT_FALSE(list.value()->find_grants(local_call("plugin:files|write")).has_value());
}

// A permission that names both commands and a scope puts its scope on those commands, not on the
// plugin's global scope.
TEST(CapabilityResolution, AScopedCommandPermissionGetsACommandScope) {
    auto list = hearth::resolve_capability(sample_manifests(), grant_of({"files:read-scoped"}));
    ASSERT_TRUE(list.ok());
    const auto& entries = list.value()->allow_table().at("plugin:files|read");
    ASSERT_EQ(entries.size(), 1u);
    ASSERT_TRUE(entries[0].command_scope_id.has_value());
    EXPECT_EQ(list.value()->command_scope_table().at(*entries[0].command_scope_id).allow.size(), 1u);
    EXPECT_EQ(list.value()->global_scope("files"), nullptr);
    // The grants a call is handed carry that scope, so the command reads no table again.
    const auto grants = list.value()->find_grants(local_call("plugin:files|read"));
    ASSERT_TRUE(grants.has_value());
    ASSERT_EQ(grants->size(), 1u);
    EXPECT_EQ(grants->front().command_scope, &list.value()->command_scope_table().at(*entries[0].command_scope_id));
}

TEST(CapabilityResolution, UnknownOrCyclicNamesFail) {
    // Each name fails: a permission that does not exist, a manifest that does not exist, a set
    // that names itself, and core:win.
    for (const char* name : {"files:nothing", "nomanifest:default", "files:loop", "core:win"}) {
        EXPECT_FALSE(hearth::resolve_capability(sample_manifests(), grant_of({name})).ok()) << name;
    }
}

// The window pattern stripe-* matches stripe-checkout-1 but not main. A matching web-view label
// admits the call on its own. A call with the flag false and a remote origin is refused even when
// its label matches.
TEST(CapabilityResolution, LabelPatternsOfTheCapability) {
    auto c = grant_of({"core:win:default"});
    c.windows = {"stripe-*"};
    c.webviews = {"side"};
    auto list = hearth::resolve_capability(sample_manifests(), c);
    ASSERT_TRUE(list.ok());
    const auto& access = *list.value();
    EXPECT_TRUE(access.find_grants(local_call("plugin:win|title", "stripe-checkout-1")).has_value());
    EXPECT_FALSE(access.find_grants(local_call("plugin:win|title", "main")).has_value());
    // the web-view label alone admits too
    EXPECT_TRUE(access.find_grants({"plugin:win|title", "other", "side", true, "app://localhost"}).has_value());
    EXPECT_FALSE(access.find_grants({"plugin:win|title", "stripe-x", "stripe-x", false, "https://x"}).has_value());
}

TEST(AccessList, EmptyListAdmitsNothing) {
    // A default-constructed list has no manifests and no scopes, and grants nothing.
    const hearth::access_list empty;
    EXPECT_FALSE(empty.find_grants(local_call("plugin:fs|write_file")).has_value());
    EXPECT_TRUE(empty.manifests().empty());
    EXPECT_EQ(empty.global_scope("fs"), nullptr);
}

}  // namespace
