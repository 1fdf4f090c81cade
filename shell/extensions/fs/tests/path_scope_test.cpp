// The path check's letter case: as the file system has it, so only what was named or picked passes.
#include <gtest/gtest.h>

#include "fs_access.hpp"

namespace {

TEST(PathScope, LetterCaseCountsAsTheFileSystemHasIt) {
    hearth::scope fs_scope;
    // Two allow rules: everything under $HOME and everything under /data/in. The $HOME rule
    // resolves through the user folders passed to create, so the home set below decides what it
    // covers.
    fs_scope.allow = {{{"path", "$HOME/**"}}, {{"path", "/data/in/**"}}};
    auto list = std::make_shared<const hearth::access_list>(
        nullptr, std::map<std::string, std::vector<hearth::allowed_command>, std::less<>>{},
        std::map<std::string, std::vector<hearth::allowed_command>, std::less<>>{},
        std::map<std::uint64_t, hearth::scope>{}, std::map<std::string, hearth::scope, std::less<>>{{"fs", fs_scope}},
        false);
    hearth::user_folders folders;
    folders.home = "/nonexistent-home/ada";
    // Picks made at run time widen the fixed scope: one exact file, and the Album folder whose
    // files the cases below admit.
    auto picked = std::make_shared<hearth::runtime_path_scope>();
    picked->allow_file("/picked/report.png");
    picked->allow_directory("/picked/Album", false);
    const auto access = std::move(hearth::fs_access::create(list, folders, "com.orvanta.app", picked)).value();

    struct case_ {
        const char* path;
        bool admitted;
    };
    for (const auto& c : std::vector<case_>{
             {"/nonexistent-home/ada/photo.png", true},
             {"/NONEXISTENT-HOME/ADA/photo.png", false},
             {"/nonexistent-home/Ada/photo.png", false},
             {"/data/in/a.png", true},
             {"/data/IN/a.png", false},
             {"/picked/report.png", true},
             {"/picked/REPORT.PNG", false},
             {"/picked/Album/one.png", true},
             {"/picked/album/one.png", false},
         }) {
        // Each refused path differs from an admitted one only in letter case, so a true here would
        // mean the check folded case instead of comparing the names as given.
        EXPECT_EQ(access->admits(c.path, {}), c.admitted) << c.path;
    }
}

}  // namespace
