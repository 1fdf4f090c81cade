/*
 * Gathers the current user's folder locations on a POSIX system and hands them to
 * user_folders_from. It supplies the home folder from $HOME or the account database, the process
 * environment, the text of user-dirs.dirs from the config folder, and the folder of the running
 * executable.
 */
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "hearth/path_variables.hpp"

namespace hearth {
namespace {

std::optional<std::string> process_variable(std::string_view name) {
    // An unset or empty variable counts as absent.
    if (const char* value = std::getenv(std::string(name).c_str()); value && *value) return std::string(value);
    return std::nullopt;
}

// $HOME, else the account's home folder.
std::optional<std::string> home_folder() {
    if (auto home = process_variable("HOME")) return home;
    // A fixed buffer for getpwuid_r; an entry that does not fit makes the call fail, leaving no
    // home folder.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir) {
        return std::string(found->pw_dir);
    }
    return std::nullopt;
}

std::string read_text(const std::filesystem::path& file) {
    // A file that cannot be opened yields empty text.
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string executable_folder() {
    std::error_code failed;
    // Resolved through /proc/self/exe; if reading that link fails, the executable folder is empty.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", failed);
    return failed ? std::string() : exe.parent_path().string();
}

}  // namespace

user_folders current_user_folders() {
    const auto home = home_folder();
    auto environment = [&](std::string_view name) -> std::optional<std::string> {
        // HOME answers with the home already resolved above, so lookups see the account fallback
        // too.
        if (name == "HOME") return home;  // NOLINT(performance-no-automatic-move): captured, copied per call
        return process_variable(name);
    };
    std::string config_folder;
    // XDG_CONFIG_HOME is used only when it is an absolute path, otherwise home plus "/.config".
    // With no home at all, no user-dirs file is read.
    if (auto config = process_variable("XDG_CONFIG_HOME"); config && config->front() == '/') {
        config_folder = *config;
    } else if (home) {
        config_folder = *home + "/.config";
    }
    const std::string user_dirs = config_folder.empty() ? std::string() : read_text(config_folder + "/user-dirs.dirs");
    return user_folders_from(environment, user_dirs, executable_folder());
}

}  // namespace hearth
