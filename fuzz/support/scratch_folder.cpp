/*
 * Creates one private folder inside the system temporary folder on the first call to
 * scratch_folder and removes it at exit. empty_scratch_folder clears it and recreates its "home"
 * and "picked" folders. confine_user_folders points HOME, the XDG variables and TMPDIR below
 * "home" and then empties the folder, so those folders exist once it returns.
 */
#include "scratch_folder.hpp"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>

namespace orvanta::fuzz {
namespace {

namespace fs = std::filesystem;

std::string make_scratch_folder() {
    std::string name = (fs::temp_directory_path() / "orvanta-fuzz-XXXXXX").string();
    // mkdtemp fills in the X's of the buffer in place; a failure aborts, so no caller gets a name
    // that does not exist.
    if (!::mkdtemp(name.data())) {
        std::perror("orvanta-fuzz: mkdtemp");
        std::abort();
    }
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(scratch_folder(), ignored);
    });
    return name;
}

}  // namespace

const std::string& scratch_folder() {
    // Never destroyed: the removal at exit still needs the name.
    static const std::string& folder = *new std::string(make_scratch_folder());
    return folder;
}

void empty_scratch_folder() {
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(scratch_folder(), ignored)) fs::remove_all(entry.path(), ignored);
    fs::create_directories(scratch_folder() + "/home", ignored);
    fs::create_directories(scratch_folder() + "/picked", ignored);
}

void confine_user_folders() {
    const std::string home = scratch_folder() + "/home";
    const std::pair<const char*, const char*> folders[] = {
        {"HOME", ""},
        {"XDG_CONFIG_HOME", "/.config"},
        {"XDG_DATA_HOME", "/.local/share"},
        {"XDG_CACHE_HOME", "/.cache"},
        {"XDG_STATE_HOME", "/.local/state"},
        {"XDG_RUNTIME_DIR", "/run"},
        {"TMPDIR", "/tmp"},
    };
    for (const auto& [variable, below_home] : folders) ::setenv(variable, (home + below_home).c_str(), 1);
    empty_scratch_folder();
}

}  // namespace orvanta::fuzz
