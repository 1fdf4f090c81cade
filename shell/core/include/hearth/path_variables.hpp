// The path variables of scope patterns ("$HOME", "$APPDATA", ...) and the Linux folders they
// stand for: the XDG base folders, the XDG user folders (user-dirs.dirs) and $HOME.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace hearth {

// The user's folders as the process sees them; an empty text means "not known".
struct user_folders {
    std::string home;
    std::string config;                                       // $XDG_CONFIG_HOME or ~/.config
    std::string data;                                         // $XDG_DATA_HOME or ~/.local/share
    std::string cache;                                        // $XDG_CACHE_HOME or ~/.cache
    std::string state;                                        // $XDG_STATE_HOME or ~/.local/state
    std::string runtime;                                      // $XDG_RUNTIME_DIR
    std::string temp;                                         // $TMPDIR or /tmp
    std::string executable;                                   // the folder of the running program
    std::map<std::string, std::string, std::less<>> special;  // "DESKTOP" -> folder (user-dirs.dirs keys)
};

using environment_lookup = std::function<std::optional<std::string>(std::string_view name)>;

// From an environment, the text of user-dirs.dirs (may be empty) and the program's folder.
user_folders user_folders_from(const environment_lookup& environment, std::string_view user_dirs_text,
                               std::string executable_folder);

// From this process: its environment, $XDG_CONFIG_HOME/user-dirs.dirs and /proc/self/exe.
user_folders current_user_folders();

// "$DESKTOP" -> the folder, or none when the variable is unknown or its folder cannot be found.
std::optional<std::string> resolve_path_variable(std::string_view variable, const user_folders& folders,
                                                 std::string_view app_identifier);

// A scope pattern with its leading variable replaced by the folder (wildcard characters of the
// folder escaped), ready for glob_pattern::compile; none when its variable cannot be resolved.
std::optional<std::string> expand_path_pattern(std::string_view pattern, const user_folders& folders,
                                               std::string_view app_identifier);

}  // namespace hearth
