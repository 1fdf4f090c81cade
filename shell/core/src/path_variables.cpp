/*
 * Maps the shell's $-prefixed path variables to Linux folders. user_folders_from gathers the base
 * folders once from an environment lookup, the text of a user-dirs.dirs file and the executable's
 * folder. resolve_path_variable then finds a variable's row in the rules table and builds its
 * folder from those, adding the app identifier and a fixed tail where the row asks for them.
 * expand_path_pattern applies that to the leading variable of a pattern. A folder that could not
 * be found is carried as an empty string and turns into std::nullopt at resolution.
 */
#include "hearth/path_variables.hpp"

#include <array>

#include "hearth/glob.hpp"

namespace hearth {
namespace {

// Which user_folders member a rule starts from; special rows look their folder up in the map read
// from user-dirs.dirs.
enum class base { home, config, data, cache, state, runtime, temp, executable, special };

struct variable_rule {
    std::string_view variable;
    base folder;
    std::string_view special_key;  // for base::special: the user-dirs.dirs name
    std::string_view fallback;     // for base::special: below $HOME when user-dirs.dirs has none
    bool per_app = false;          // followed by the app identifier
    std::string_view tail;         // appended last
};

// Linux counterparts of the shell's path variables.
constexpr std::array<variable_rule, 24> rules = {{
    {"$APPCONFIG", base::config, {}, {}, true, {}},
    {"$APPDATA", base::data, {}, {}, true, {}},
    {"$APPLOCALDATA", base::data, {}, {}, true, {}},
    {"$APPCACHE", base::cache, {}, {}, true, {}},
    {"$APPLOG", base::state, {}, {}, true, "logs"},
    {"$HOME", base::home, {}, {}, false, {}},
    {"$DESKTOP", base::special, "DESKTOP", "Desktop", false, {}},
    {"$DOCUMENT", base::special, "DOCUMENTS", "Documents", false, {}},
    {"$DOWNLOAD", base::special, "DOWNLOAD", "Downloads", false, {}},
    {"$AUDIO", base::special, "MUSIC", "Music", false, {}},
    {"$PICTURE", base::special, "PICTURES", "Pictures", false, {}},
    {"$PUBLIC", base::special, "PUBLICSHARE", "Public", false, {}},
    {"$TEMPLATE", base::special, "TEMPLATES", "Templates", false, {}},
    {"$VIDEO", base::special, "VIDEOS", "Videos", false, {}},
    {"$CONFIG", base::config, {}, {}, false, {}},
    {"$DATA", base::data, {}, {}, false, {}},
    {"$LOCALDATA", base::data, {}, {}, false, {}},
    {"$CACHE", base::cache, {}, {}, false, {}},
    {"$LOG", base::state, {}, {}, false, {}},
    {"$FONT", base::data, {}, {}, false, "fonts"},
    {"$RUNTIME", base::runtime, {}, {}, false, {}},
    {"$TEMP", base::temp, {}, {}, false, {}},
    {"$EXE", base::executable, {}, {}, false, {}},
    {"$RESOURCE", base::executable, {}, {}, false, {}},
}};

bool is_absolute(std::string_view path) { return !path.empty() && path.front() == '/'; }

std::string strip_trailing_slashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// An empty folder stays empty instead of becoming a relative name, which is how a missing home
// spreads to every folder derived from it.
std::string below(std::string_view folder, std::string_view name) {
    if (folder.empty()) return {};
    std::string out(folder);
    if (out.back() != '/') out += '/';
    out += name;
    return out;
}

// An XDG base folder: the variable when it is absolute (relative values are ignored), else the default.
std::string base_folder(const environment_lookup& environment, std::string_view name, const std::string& home,
                        std::string_view default_below_home) {
    if (auto value = environment(name); value && is_absolute(*value)) return strip_trailing_slashes(*value);
    return below(home, default_below_home);
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// Lines of the form XDG_NAME_DIR="$HOME/Folder" or XDG_NAME_DIR="/absolute"; others are skipped.
std::map<std::string, std::string, std::less<>> read_user_dirs(std::string_view text, const std::string& home) {
    std::map<std::string, std::string, std::less<>> out;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // A quick filter before the full parse; the key must still end in _DIR and the value must
        // be double-quoted.
        if (!line.starts_with("XDG_") || line.find("_DIR") == std::string_view::npos) continue;
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        const std::string_view key = trim(line.substr(0, equals));
        std::string_view value = trim(line.substr(equals + 1));
        if (!key.ends_with("_DIR") || value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
        value = value.substr(1, value.size() - 2);
        std::string folder;
        if (value.starts_with("$HOME")) {
            const auto rest = value.substr(5);
            // Only "$HOME" alone or "$HOME/..." is accepted, so "$HOMEX" is skipped rather than
            // joined into a wrong folder.
            if (!rest.empty() && rest.front() != '/') continue;
            folder = home + std::string(rest);
        } else if (is_absolute(value)) {
            folder = std::string(value);
        } else {
            continue;
        }
        // The XDG_ prefix and _DIR suffix are cut off: "XDG_DESKTOP_DIR" has 15 characters, so
        // substr(4, 7) keeps "DESKTOP", the key the rules table uses. A later line for the same
        // key overwrites an earlier one.
        out[std::string(key.substr(4, key.size() - 8))] = strip_trailing_slashes(std::move(folder));
    }
    return out;
}

std::string folder_of(const variable_rule& rule, const user_folders& f) {
    switch (rule.folder) {
        case base::home: return f.home;
        case base::config: return f.config;
        case base::data: return f.data;
        case base::cache: return f.cache;
        case base::state: return f.state;
        case base::runtime: return f.runtime;
        case base::temp: return f.temp;
        case base::executable: return f.executable;
        case base::special:
            // A name missing from user-dirs.dirs falls back to a fixed folder under home, such as
            // Downloads below home for DOWNLOAD.
            if (const auto found = f.special.find(rule.special_key); found != f.special.end()) return found->second;
            return below(f.home, rule.fallback);
    }
    return {};
}

}  // namespace

user_folders user_folders_from(const environment_lookup& environment, std::string_view user_dirs_text,
                               std::string executable_folder) {
    user_folders f;
    // HOME unset or relative leaves home empty, and the XDG defaults below then come out empty too
    // unless their own variables are absolute.
    if (auto home = environment("HOME"); home && is_absolute(*home)) f.home = strip_trailing_slashes(*home);
    f.config = base_folder(environment, "XDG_CONFIG_HOME", f.home, ".config");
    f.data = base_folder(environment, "XDG_DATA_HOME", f.home, ".local/share");
    f.cache = base_folder(environment, "XDG_CACHE_HOME", f.home, ".cache");
    f.state = base_folder(environment, "XDG_STATE_HOME", f.home, ".local/state");
    if (auto runtime = environment("XDG_RUNTIME_DIR"); runtime && is_absolute(*runtime)) {
        f.runtime = strip_trailing_slashes(*runtime);
    }
    auto temp = environment("TMPDIR");
    // Unlike the runtime folder, which stays empty when XDG_RUNTIME_DIR is missing or relative,
    // the temp folder always has a value.
    f.temp = temp && is_absolute(*temp) ? strip_trailing_slashes(*temp) : "/tmp";
    f.executable = std::move(executable_folder);
    // Without a home, "$HOME/..." entries cannot be expanded, so the file is not read and every
    // special folder resolves to empty.
    if (!f.home.empty()) f.special = read_user_dirs(user_dirs_text, f.home);
    return f;
}

std::optional<std::string> resolve_path_variable(std::string_view variable, const user_folders& folders,
                                                 std::string_view app_identifier) {
    // Variable names match exactly and case-sensitively; an unknown name gives std::nullopt.
    for (const auto& rule : rules) {
        if (rule.variable != variable) continue;
        std::string folder = folder_of(rule, folders);
        if (folder.empty()) return std::nullopt;
        // Example: $APPLOG with state folder /home/u/.local/state and identifier app.id gives
        // /home/u/.local/state/app.id/logs.
        if (rule.per_app) {
            if (app_identifier.empty()) return std::nullopt;
            folder = below(folder, app_identifier);
        }
        if (!rule.tail.empty()) folder = below(folder, rule.tail);
        return folder;
    }
    return std::nullopt;
}

std::optional<std::string> expand_path_pattern(std::string_view pattern, const user_folders& folders,
                                               std::string_view app_identifier) {
    // Patterns without a leading variable are returned as given.
    if (!pattern.starts_with('$')) return std::string(pattern);
    const auto slash = pattern.find('/');
    const auto variable = pattern.substr(0, slash);
    auto folder = resolve_path_variable(variable, folders, app_identifier);
    if (!folder) return std::nullopt;
    std::string out = glob_escape(*folder);
    if (slash != std::string_view::npos) {
        if (out == "/") out.clear();  // "/" + "/*" is "/*"
        out += pattern.substr(slash);
    }
    return out;
}

}  // namespace hearth
