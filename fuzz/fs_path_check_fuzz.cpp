// The file-system extension's path check over any `path` header text: the header is decoded,
// made absolute and normal, and admitted only inside the scope. Nothing is written.
#include <string>

#include "fs_access.hpp"
#include "fuzz_check.hpp"
#include "request_path.hpp"
#include "scope_fixture.hpp"

namespace {

using orvanta::fuzz::expect;

// Lexical folders only; they need not exist.
constexpr std::string_view root = "/srv/orvanta-fuzz/Root";
// The denied folder lies inside root, so for paths under it the deny pattern has to win over the
// allow pattern.
constexpr std::string_view denied = "/srv/orvanta-fuzz/Root/denied";
// The picked names hold "[", "]" and "*". The final check compares them as plain text, so any
// other path they happen to match is not counted as picked.
constexpr std::string_view picked_file = "/srv/orvanta-fuzz/picked [1].png";
constexpr std::string_view picked_folder = "/srv/orvanta-fuzz/picked*folder";
// Relative header paths are made absolute against this folder inside root, so "a.txt" becomes
// "/srv/orvanta-fuzz/Root/work/a.txt".
constexpr std::string_view working_folder = "/srv/orvanta-fuzz/Root/work";

struct path_check {
    std::shared_ptr<hearth::runtime_path_scope> picked = std::make_shared<hearth::runtime_path_scope>();
    std::unique_ptr<hearth::fs_access> access;

    path_check() {
        auto list = orvanta::fuzz::fs_scope_list({std::string(root) + "/**"}, {std::string(denied) + "/**"});
        picked->allow_file(std::string(picked_file));
        // The final check accepts only direct children of the picked folder, matching the false
        // passed here.
        picked->allow_directory(std::string(picked_folder), false);
        // check is a function-local static in the entry point, so this scope is built once per
        // process.
        access = std::move(hearth::fs_access::create(list, {}, "com.orvanta.app", picked)).value();
    }
};

// Letter case counts, as it does for the file system: "ROOT/" is not "Root/".
bool inside(std::string_view path, std::string_view folder) {
    // Requiring a '/' right after the prefix keeps "/srv/orvanta-fuzz/RootX" out, and the size
    // check keeps root itself out of root.
    return path.starts_with(folder) && path.size() > folder.size() && path[folder.size()] == '/';
}

bool directly_inside(std::string_view path, std::string_view folder) {
    // No further '/' may follow, so ".../picked*folder/a" counts but ".../picked*folder/a/b" does
    // not.
    return inside(path, folder) && path.find('/', folder.size() + 1) == std::string_view::npos;
}

void check_normal(const std::string& absolute) {
    expect(absolute.starts_with('/'), "not absolute", absolute);
    expect(absolute.find("//") == std::string::npos, "a repeated separator", absolute);
    expect(absolute.size() == 1 || !absolute.ends_with('/'), "a trailing separator", absolute);
    expect(absolute.find("/./") == std::string::npos && !absolute.ends_with("/."), "a '.' step", absolute);
    expect(!hearth::has_parent_step(absolute), "a '..' step appeared", absolute);
    // Normalising an absolute path again, against any folder, must leave it unchanged.
    expect(hearth::absolute_normal_path(absolute, "/elsewhere") == absolute, "normalising twice changes it", absolute);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const path_check check;
    const auto path = hearth::path_from_header(std::string_view(reinterpret_cast<const char*>(data), size));
    // Paths that fail to decode, are empty or hold a '..' step go no further.
    if (!path || path.value().empty() || hearth::has_parent_step(path.value())) return 0;

    const std::string absolute = hearth::absolute_normal_path(path.value(), working_folder);
    check_normal(absolute);
    // Only admitted paths are checked: a refusal is never counted as a failure here.
    if (!check.access->admits(absolute, {})) return 0;

    const bool in_root = inside(absolute, root) && !inside(absolute, denied);
    const bool picked =
        absolute == picked_file || absolute == picked_folder || directly_inside(absolute, picked_folder);
    expect(in_root || picked, "admitted outside the scope", absolute);
    return 0;
}
