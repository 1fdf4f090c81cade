// The program's resolved grant, held to its expected shape, and its lookup from the page's side.
#include <gtest/gtest.h>

#include <ostream>

#include <map>
#include <string>
#include <vector>

#include "hearth/asset_server.hpp"
#include "orvanta/access.hpp"

namespace {

// Builds the access list only once for the whole test run and keeps it in a function-local static,
// so every test reads the same object through the returned reference.
const hearth::access_list& program_access() {
    static const auto list = orvanta::build_access_list();
    return *list;
}

// Collects the "path" value of each allow entry in scope order. at() throws if an entry lacks
// "path" and get<std::string> throws if the value isn't a string, which fails the test.
std::vector<std::string> paths_of(const hearth::scope& s) {
    std::vector<std::string> out;
    out.reserve(s.allow.size());
    for (const auto& entry : s.allow) out.push_back(entry.at("path").get<std::string>());
    return out;
}

std::vector<std::string> ten_app_folders(const std::string& tail) {
    std::vector<std::string> out;
    for (const char* v : {"$APPCONFIG", "$APPDATA", "$APPLOCALDATA", "$APPCACHE", "$APPLOG"}) {
        out.emplace_back(v);
        out.push_back(std::string(v) + tail);
    }
    return out;
}

std::vector<std::string> eight_of(const std::string& v) {
    return {v, v + "/*", v, v + "/*", v, v + "/**", v, v + "/**"};
}

// Each fs key carries ten grant entries and every other key one. With 24 fs keys out of 120, that
// is 24×10 + 96×1 = 336 entries, and each entry is bound to the local "main" window only.
TEST(ProgramAccessList, HasTheExpectedTables) {
    const auto& list = program_access();
    std::size_t entries = 0;
    for (const auto& [key, list_entries] : list.allow_table()) {
        entries += list_entries.size();
        const bool fs = key.starts_with("plugin:fs|");
        EXPECT_EQ(list_entries.size(), fs ? 10u : 1u) << key;
        for (const auto& entry : list_entries) {
            EXPECT_EQ(entry.context.kind, hearth::execution_context_kind::local) << key;
            ASSERT_EQ(entry.window_patterns.size(), 1u) << key;
            EXPECT_EQ(entry.window_patterns[0].text(), "main");
            EXPECT_TRUE(entry.webview_patterns.empty());
            EXPECT_FALSE(entry.command_scope_id.has_value());
        }
    }
    // 120 is the sum of the per-extension counts checked in KeysPerExtension. The 13 manifests
    // match the rows of the manifest test's Counts.
    EXPECT_EQ(list.allow_table().size(), 120u);
    EXPECT_EQ(entries, 336u);
    EXPECT_TRUE(list.deny_table().empty());
    EXPECT_TRUE(list.command_scope_table().empty());
    EXPECT_FALSE(list.check_app_commands());
    EXPECT_EQ(list.manifests().size(), 13u);
}

// Every granted key, by extension, each list in byte order: a key swapped for another of the same
// extension keeps every count right, so the whole list is held here.
const std::map<std::string, std::vector<std::string>> granted_commands = {
    {"app", {"bundle_type", "hearth_version", "identifier", "name", "register_listener", "remove_listener", "version"}},
    {"dialog", {"ask", "confirm", "message", "open", "save"}},
    {"event", {"emit", "emit_to", "listen", "unlisten"}},
    // clang-format off
    {"fs", {"copy_file", "create", "exists", "fstat", "ftruncate", "lstat", "mkdir", "open", "read", "read_dir",
            "read_file", "read_text_file", "read_text_file_lines", "read_text_file_lines_next", "remove", "rename",
            "seek", "stat", "truncate", "unwatch", "watch", "write", "write_file", "write_text_file"}},
    {"image", {"from_bytes", "from_path", "new", "rgba", "size"}},
    {"menu", {"append", "create_default", "get", "insert", "is_checked", "is_enabled", "items", "new", "popup",
              "prepend", "remove", "remove_at", "set_accelerator", "set_as_app_menu", "set_as_help_menu_for_nsapp",
              "set_as_window_menu", "set_as_windows_menu_for_nsapp", "set_checked", "set_enabled", "set_icon",
              "set_text", "text"}},
    // clang-format on
    {"opener", {"open_url", "reveal_item_in_dir"}},
    {"path", {"basename", "dirname", "extname", "is_absolute", "join", "normalize", "resolve", "resolve_directory"}},
    {"resources", {"close"}},
    // clang-format off
    {"tray", {"get_by_id", "new", "remove_by_id", "set_icon", "set_icon_as_template", "set_menu",
              "set_show_menu_on_left_click", "set_temp_dir_path", "set_title", "set_tooltip", "set_visible"}},
    {"webview", {"create_webview_window", "get_all_webviews", "internal_toggle_devtools", "webview_position",
                 "webview_size"}},
    {"window", {"available_monitors", "current_monitor", "cursor_position", "get_all_windows", "inner_position",
                "inner_size", "internal_toggle_maximize", "is_always_on_top", "is_closable", "is_decorated",
                "is_enabled", "is_focused", "is_fullscreen", "is_maximizable", "is_maximized", "is_minimizable",
                "is_minimized", "is_resizable", "is_visible", "monitor_from_point", "outer_position", "outer_size",
                "primary_monitor", "scale_factor", "theme", "title"}},
    // clang-format on
};

// Builds "plugin:<extension>|<command>" in map order, then list order. Since std::map sorts the
// extensions and each list is already in byte order, equality also requires the allow table to
// iterate its keys sorted.
TEST(ProgramAccessList, GrantsExactlyTheListedKeysInByteOrder) {
    std::vector<std::string> expected;
    for (const auto& [extension, commands] : granted_commands)
        // NOLINTNEXTLINE(performance-inefficient-string-concatenation): a test's expectation
        for (const auto& command : commands) expected.push_back("plugin:" + extension + "|" + command);
    std::vector<std::string> granted;
    for (const auto& [key, unused] : program_access().allow_table()) granted.push_back(key);
    // 120 = 7+5+4+24+5+22+2+8+1+11+5+26, the sizes of the lists above.
    EXPECT_EQ(expected.size(), 120u);
    EXPECT_EQ(granted, expected);
}

TEST(ProgramAccessList, KeysPerExtension) {
    std::map<std::string, std::size_t> per_extension;
    for (const auto& [key, unused] : program_access().allow_table()) {
        // Every key starts with "plugin:", which is seven characters, so the extension runs from
        // index 7 up to the bar. For example, "plugin:fs|read" gives substr(7, 2) = "fs".
        const auto bar = key.find('|');
        per_extension[key.substr(7, bar - 7)]++;
    }
    const std::map<std::string, std::size_t> expected = {
        {"app", 7},    {"dialog", 5}, {"event", 4},     {"fs", 24},   {"image", 5},   {"menu", 22},
        {"opener", 2}, {"path", 8},   {"resources", 1}, {"tray", 11}, {"webview", 5}, {"window", 26}};
    EXPECT_EQ(per_extension, expected);
    const auto& table = program_access().allow_table();
    for (const char* key : {"plugin:app|hearth_version", "plugin:webview|create_webview_window", "plugin:fs|write_file",
                            "plugin:opener|reveal_item_in_dir", "plugin:window|title"}) {
        EXPECT_TRUE(table.contains(key)) << key;
    }
    // fs|size stays ungranted even though the fs manifest has permissions that allow it.
    EXPECT_FALSE(table.contains("plugin:fs|size"));
}

// Four ten-entry app-folder blocks (40) plus four eight-entry user-folder blocks (32) give 72 path
// entries. They are compared in exact order, repeats included.
TEST(ProgramAccessList, FsScopeIsTheTwentySetsInOrder) {
    std::vector<std::string> expected;
    for (const auto& block :
         {ten_app_folders("/*"), ten_app_folders("/*"), ten_app_folders("/**"), ten_app_folders("/**"),
          eight_of("$HOME"), eight_of("$DESKTOP"), eight_of("$DOCUMENT"), eight_of("$DOWNLOAD")}) {
        expected.insert(expected.end(), block.begin(), block.end());
    }
    const auto* fs = program_access().global_scope("fs");
    ASSERT_NE(fs, nullptr);
    EXPECT_EQ(expected.size(), 72u);
    EXPECT_EQ(paths_of(*fs), expected);
    EXPECT_TRUE(fs->deny.empty());
    // Each scope entry is an object holding only its "path" key.
    for (const auto& entry : fs->allow) EXPECT_EQ(entry.size(), 1u);
}

TEST(ProgramAccessList, OpenerScopeIsTheFourDefaultUrls) {
    const auto* opener = program_access().global_scope("opener");
    ASSERT_NE(opener, nullptr);
    const std::vector<nlohmann::json> expected = {
        {{"url", "mailto:*"}}, {{"url", "tel:*"}}, {{"url", "http://*"}}, {{"url", "https://*"}}};
    EXPECT_EQ(opener->allow, expected);
    EXPECT_TRUE(opener->deny.empty());
    // Only fs and opener carry a global scope.
    EXPECT_EQ(program_access().global_scope_table().size(), 2u);
}

// The defaults describe a call from the local page of window "main". kept is the number of grant
// entries expected back.
struct lookup_case {
    const char* name;
    std::string command;
    std::string window = "main";
    bool local = true;
    std::size_t kept = 0;  // 0: refused
};

// Makes gtest print a failing case by its name instead of dumping its fields.
void PrintTo(const lookup_case& c, std::ostream* out) { *out << c.name; }

class ProgramAccessLookup : public testing::TestWithParam<lookup_case> {};

TEST_P(ProgramAccessLookup, AdmitsOrRefuses) {
    const auto& c = GetParam();
    // The label fills both label positions of the call site. A non-local call gets an origin other
    // than the app origin, so remote_page_in_main checks that a remote page inside "main" is
    // refused.
    const hearth::call_site site{c.command, c.window, c.window, c.local,
                                 c.local ? hearth::app_origin : std::string_view("https://checkout.stripe.com")};
    const auto grants = program_access().find_grants(site);
    // A refusal means no value at all, not an empty list of grants.
    if (c.kept == 0) {
        EXPECT_FALSE(grants.has_value());
    } else {
        ASSERT_TRUE(grants.has_value());
        EXPECT_EQ(grants->size(), c.kept);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramAccessLookup,
    testing::Values(lookup_case{"write_file_from_main", "plugin:fs|write_file", "main", true, 10},
                    lookup_case{"save_from_main", "plugin:dialog|save", "main", true, 1},
                    lookup_case{"create_window_from_main", "plugin:webview|create_webview_window", "main", true, 1},
                    lookup_case{"window_close_not_granted", "plugin:window|close"},
                    lookup_case{"create_webview_not_granted", "plugin:webview|create_webview"},
                    lookup_case{"open_path_not_granted", "plugin:opener|open_path"},
                    lookup_case{"fs_size_not_granted", "plugin:fs|size"},
                    lookup_case{"misspelt_command", "plugin:fs|write_flie"},
                    lookup_case{"unknown_extension", "plugin:nosuch|write_file"},
                    lookup_case{"checkout_window", "plugin:dialog|save", "stripe-checkout-1700000000000", true, 0},
                    lookup_case{"label_prefix_of_main", "plugin:dialog|save", "mainx", true, 0},
                    lookup_case{"label_in_capitals", "plugin:dialog|save", "MAIN", true, 0},
                    lookup_case{"remote_page_in_main", "plugin:dialog|save", "main", false, 0},
                    lookup_case{"trailing_blank", "plugin:fs|write_file "},
                    lookup_case{"extension_in_capitals", "plugin:FS|write_file"},
                    // Not an extension command at all: the dispatcher hands it to the command handler.
                    lookup_case{"prefix_in_other_case", "Plugin:fs|write_file"}),
    [](const testing::TestParamInfo<lookup_case>& info) { return std::string(info.param.name); });

// Clearing the returned first grant's window patterns leaves the next lookup's copy with its one
// pattern. So find_grants hands out copies, not references into the table.
TEST(ProgramAccessLookup, HandsOutCopiesThatOutliveTheLookup) {
    const hearth::call_site site{"plugin:fs|write_file", "main", "main", true, hearth::app_origin};
    auto grants = program_access().find_grants(site);
    ASSERT_TRUE(grants.has_value());
    grants->front().window_patterns.clear();
    const auto again = program_access().find_grants(site);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->front().window_patterns.size(), 1u);
}

}  // namespace
