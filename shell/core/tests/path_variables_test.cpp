#include <gtest/gtest.h>

#include <ostream>

#include <map>
#include <string>

#include "hearth/path_variables.hpp"

namespace {

using hearth::user_folders;

user_folders folders_with(const std::map<std::string, std::string>& environment, const std::string& user_dirs = {}) {
    return hearth::user_folders_from(
        [environment](std::string_view name) -> std::optional<std::string> {
            const auto found = environment.find(std::string(name));
            if (found == environment.end()) return std::nullopt;
            return found->second;
        },
        user_dirs, "/opt/orvanta");
}

constexpr const char* app = "com.orvanta.app";

struct variable_case {
    const char* variable;
    const char* with_defaults;  // HOME only
    const char* with_xdg;       // XDG variables and user-dirs.dirs set
};

// Lets gtest name a failing parameter by its variable instead of printing the struct's bytes.
void PrintTo(const variable_case& c, std::ostream* out) { *out << c.variable; }

class PathVariable : public testing::TestWithParam<variable_case> {};

TEST_P(PathVariable, Resolves) {
    const auto& c = GetParam();
    const auto plain = folders_with({{"HOME", "/home/ada"}});
    // HOME and XDG_DATA_HOME end in a slash, which the expected values show is trimmed. In the
    // user-dirs text the comment line is skipped and surrounding spaces are accepted. $HOME is
    // substituted only as a whole word, so '$HOMEVideos' is rejected and $VIDEO keeps its default.
    // The unquoted relative music entry is rejected, so $AUDIO keeps its default.
    const auto xdg = folders_with({{"HOME", "/home/ada/"},
                                   {"XDG_CONFIG_HOME", "/x/config"},
                                   {"XDG_DATA_HOME", "/x/data/"},
                                   {"XDG_CACHE_HOME", "/x/cache"},
                                   {"XDG_STATE_HOME", "/x/state"},
                                   {"XDG_RUNTIME_DIR", "/run/user/1000"},
                                   {"TMPDIR", "/x/tmp"}},
                                  "# written by xdg-user-dirs-update\n"
                                  "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
                                  "XDG_DOWNLOAD_DIR=\"/mnt/downloads/\"\n"
                                  "  XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"  \n"
                                  "XDG_MUSIC_DIR=relative/not/quoted\n"
                                  "XDG_VIDEOS_DIR=\"$HOMEVideos\"\n");
    auto text = [](std::optional<std::string> v) { return v ? *v : std::string("<none>"); };
    EXPECT_EQ(text(hearth::resolve_path_variable(c.variable, plain, app)), c.with_defaults);
    EXPECT_EQ(text(hearth::resolve_path_variable(c.variable, xdg, app)), c.with_xdg);
}

// $APPDATA and $APPLOCALDATA share a folder, and $APPLOG adds 'logs' under the state folder.
// $RUNTIME has no default without XDG_RUNTIME_DIR, and $TEMP falls back to /tmp. Names are
// case-sensitive, so $home is unknown.
INSTANTIATE_TEST_SUITE_P(
    Linux, PathVariable,
    testing::Values(variable_case{"$APPCONFIG", "/home/ada/.config/com.orvanta.app", "/x/config/com.orvanta.app"},
                    variable_case{"$APPDATA", "/home/ada/.local/share/com.orvanta.app", "/x/data/com.orvanta.app"},
                    variable_case{"$APPLOCALDATA", "/home/ada/.local/share/com.orvanta.app", "/x/data/com.orvanta.app"},
                    variable_case{"$APPCACHE", "/home/ada/.cache/com.orvanta.app", "/x/cache/com.orvanta.app"},
                    variable_case{"$APPLOG", "/home/ada/.local/state/com.orvanta.app/logs",
                                  "/x/state/com.orvanta.app/logs"},
                    variable_case{"$HOME", "/home/ada", "/home/ada"},
                    variable_case{"$DESKTOP", "/home/ada/Desktop", "/home/ada/Schreibtisch"},
                    variable_case{"$DOCUMENT", "/home/ada/Documents", "/home/ada/Dokumente"},
                    variable_case{"$DOWNLOAD", "/home/ada/Downloads", "/mnt/downloads"},
                    variable_case{"$AUDIO", "/home/ada/Music", "/home/ada/Music"},
                    variable_case{"$VIDEO", "/home/ada/Videos", "/home/ada/Videos"},
                    variable_case{"$CONFIG", "/home/ada/.config", "/x/config"},
                    variable_case{"$FONT", "/home/ada/.local/share/fonts", "/x/data/fonts"},
                    variable_case{"$RUNTIME", "<none>", "/run/user/1000"}, variable_case{"$TEMP", "/tmp", "/x/tmp"},
                    variable_case{"$RESOURCE", "/opt/orvanta", "/opt/orvanta"},
                    variable_case{"$NOSUCH", "<none>", "<none>"}, variable_case{"$home", "<none>", "<none>"}));

TEST(PathVariable, RelativeBaseFoldersAreIgnored) {
    // An XDG base variable that is not absolute counts as unset, so the folder under HOME is used
    // instead.
    const auto f = folders_with({{"HOME", "/home/ada"}, {"XDG_CONFIG_HOME", "relative/config"}});
    EXPECT_EQ(hearth::resolve_path_variable("$APPCONFIG", f, app), "/home/ada/.config/com.orvanta.app");
}

TEST(PathVariable, NoHomeMeansNoHomeFolders) {
    // Without HOME, the folders derived from it resolve to nothing, while an absolute XDG variable
    // still works.
    const auto f = folders_with({{"XDG_DATA_HOME", "/x/data"}});
    EXPECT_EQ(hearth::resolve_path_variable("$HOME", f, app), std::nullopt);
    EXPECT_EQ(hearth::resolve_path_variable("$DESKTOP", f, app), std::nullopt);
    EXPECT_EQ(hearth::resolve_path_variable("$APPDATA", f, app), "/x/data/com.orvanta.app");
}

struct pattern_case {
    const char* pattern;
    const char* expanded;
};

void PrintTo(const pattern_case& c, std::ostream* out) { *out << c.pattern; }

class PathPattern : public testing::TestWithParam<pattern_case> {};

TEST_P(PathPattern, Expands) {
    // HOME holds glob metacharacters, which expansion must bracket ('[' to '[[]', ']' to '[]]',
    // '*' to '[*]') so they match literally. Wildcards after the variable stay live. An
    // unresolvable variable fails the whole pattern, and a pattern without a variable passes
    // through unchanged.
    const auto f = folders_with({{"HOME", "/home/a[1]*"}});
    const auto expanded = hearth::expand_path_pattern(GetParam().pattern, f, app);
    EXPECT_EQ(expanded.value_or("<none>"), GetParam().expanded);
}

INSTANTIATE_TEST_SUITE_P(Cases, PathPattern,
                         testing::Values(pattern_case{"$HOME", "/home/a[[]1[]][*]"},
                                         pattern_case{"$HOME/*", "/home/a[[]1[]][*]/*"},
                                         pattern_case{"$HOME/**", "/home/a[[]1[]][*]/**"},
                                         pattern_case{"$RUNTIME/*", "<none>"}, pattern_case{"/srv/*", "/srv/*"}));

}  // namespace
