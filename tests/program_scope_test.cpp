// The path check over the program's own fs scope, with the user's folders in a made-up home.
#include <gtest/gtest.h>

#include <ostream>

#include "fs_access.hpp"
#include "orvanta/access.hpp"

namespace {

using hearth::fs_access;

// A made-up environment in which only HOME is set, plus user-dirs text placing the download folder
// outside home at /data/downloads.
hearth::user_folders sample_folders() {
    return hearth::user_folders_from(
        [](std::string_view name) -> std::optional<std::string> {
            if (name == "HOME") return "/home/ada";
            return std::nullopt;
        },
        "XDG_DOWNLOAD_DIR=\"/data/downloads\"\n", "/opt/orvanta");
}

std::vector<hearth::allowed_command> write_grants(const hearth::access_list& list) {
    return *list.find_grants({"plugin:fs|write_file", "main", "main", true, "app://localhost"});
}

class ProgramScope : public testing::Test {
protected:
    // Rebuilt for every test, so files and folders picked in one test never carry into the next.
    void SetUp() override {
        list = orvanta::build_access_list();
        // Shared with fs_access, so allow_file or allow_directory calls made after creation change
        // what admits accepts.
        picked = std::make_shared<hearth::runtime_path_scope>();
        access = std::move(fs_access::create(list, sample_folders(), "com.orvanta.app", picked)).value();
        grants = write_grants(*list);
    }
    // A path passes if either the fs scope in the write grants or a runtime pick admits it.
    bool admits(const std::string& path) const { return access->admits(path, grants); }

    std::shared_ptr<const hearth::access_list> list;
    std::shared_ptr<hearth::runtime_path_scope> picked;
    std::unique_ptr<fs_access> access;
    std::vector<hearth::allowed_command> grants;
};

struct scope_case {
    const char* path;
    bool admitted;
};

void PrintTo(const scope_case& c, std::ostream* out) { *out << c.path; }

class ProgramScopeCases : public ProgramScope, public testing::WithParamInterface<scope_case> {};

TEST_P(ProgramScopeCases, AdmitsOrRefuses) {
    EXPECT_EQ(admits(GetParam().path), GetParam().admitted) << GetParam().path;
}

// /home/ada itself is admitted but /home/adam is refused: the match is by whole path components,
// not by string prefix. "/" lies above every scope entry.
INSTANTIATE_TEST_SUITE_P(
    WithoutPicks, ProgramScopeCases,
    testing::Values(scope_case{"/home/ada/Desktop/aged-40.png", true},
                    scope_case{"/home/ada/Documents/orvanta-results.zip", true},
                    scope_case{"/data/downloads/aged-40.png", true},  // the XDG download folder
                    scope_case{"/data/downloads/sub/deep/a.png", true}, scope_case{"/home/ada/a.png", true},
                    scope_case{"/home/ada/any/depth/below/home.png", true}, scope_case{"/home/ada/.hidden/file", true},
                    scope_case{"/HOME/ADA/Desktop/x.png", false},  // letter case counts, as on the disk
                    scope_case{"/home/ada", true}, scope_case{"/home/adam/x.png", false},
                    scope_case{"/home/x.png", false}, scope_case{"/mnt/usb/aged-40.png", false},
                    scope_case{"/etc/passwd", false},
                    scope_case{"/home/ada/.config/com.orvanta.app/settings.json", true},
                    scope_case{"/home/ada/.local/state/com.orvanta.app/logs/run.log", true}, scope_case{"/", false}));

// A picked file admits no sibling, no parent and nothing below it.
TEST_F(ProgramScope, APickedFileIsAdmittedAsThatOneFile) {
    EXPECT_FALSE(admits("/mnt/usb/aged-40.png"));
    picked->allow_file("/mnt/usb/aged-40.png");
    EXPECT_TRUE(admits("/mnt/usb/aged-40.png"));
    EXPECT_FALSE(admits("/mnt/usb/aged-41.png"));
    EXPECT_FALSE(admits("/mnt/usb"));
    EXPECT_FALSE(admits("/mnt/usb/aged-40.png/x"));
}

// A non-recursive folder pick covers the folder and its direct children; one level further down is
// refused.
TEST_F(ProgramScope, APickedFolderAdmitsItsDirectChildrenOnly) {
    picked->allow_directory("/mnt/usb/results", false);
    EXPECT_TRUE(admits("/mnt/usb/results"));
    EXPECT_TRUE(admits("/mnt/usb/results/aged-40.png"));
    EXPECT_FALSE(admits("/mnt/usb/results/sub/aged-40.png"));
    EXPECT_FALSE(admits("/mnt/usb/other.png"));
}

// The pick adds nothing here: home's own fs scope already reaches any depth below /home/ada.
TEST_F(ProgramScope, ASubfolderOfAPickedFolderInsideHomeIsAdmittedByTheFsScope) {
    picked->allow_directory("/home/ada/Pictures", false);
    EXPECT_TRUE(admits("/home/ada/Pictures/sub/deep.png"));
}

// The trailing slash in the pick still stops at the component boundary, so the sibling resultsx is
// refused.
TEST_F(ProgramScope, ARecursivePickAdmitsEverythingBelow) {
    picked->allow_directory("/mnt/usb/results/", true);
    EXPECT_TRUE(admits("/mnt/usb/results/sub/deep/aged-40.png"));
    EXPECT_FALSE(admits("/mnt/usb/resultsx/a.png"));
}

// Brackets and star in a picked name match only themselves, never as glob patterns.
TEST_F(ProgramScope, PickedNamesWithWildcardCharactersAreLiteral) {
    picked->allow_directory("/mnt/[x]*", false);
    EXPECT_TRUE(admits("/mnt/[x]*/a.png"));
    EXPECT_FALSE(admits("/mnt/xy/a.png"));
}

TEST(ProgramScopeDuplicates, RemovingTheRepeatsChangesNoDecision) {
    const auto list = orvanta::build_access_list();
    hearth::scope unique;
    // Keeps the first copy of each allow entry, in order.
    for (const auto& entry : list->global_scope("fs")->allow) {
        if (std::find(unique.allow.begin(), unique.allow.end(), entry) == unique.allow.end())
            unique.allow.push_back(entry);
    }
    // Proves the list really has repeats; otherwise the comparison below would be trivially equal.
    EXPECT_LT(unique.allow.size(), list->global_scope("fs")->allow.size());
    const auto folders = sample_folders();
    const auto full = hearth::typed_path_scope(*list->global_scope("fs"), folders, "com.orvanta.app").value();
    const auto once = hearth::typed_path_scope(unique, folders, "com.orvanta.app").value();
    // The sample covers inside and outside home, home itself, its parent, the download folder and
    // a nested app cache path.
    for (const char* path : {"/home/ada/Desktop/a", "/home/ada/x/y/z", "/home/ada", "/mnt/a", "/data/downloads",
                             "/home/ada/.cache/com.orvanta.app/a/b", "/etc/hosts", "/home"}) {
        EXPECT_EQ(hearth::scopes_admit({&full}, path), hearth::scopes_admit({&once}, path)) << path;
    }
}

}  // namespace
