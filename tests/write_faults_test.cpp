// The page's file writes when the disk refuses them: a full disk, a folder that cannot be written,
// and a picked folder that is gone by the time of the write. The path is picked in the save dialog
// and then written, as the page does, through the program's own access list and extensions. Each
// write ends with the page's error text and leaves the old file (or none) and no temporary.
//
// The small file systems are tmpfs mounts made in a mount namespace of the test's own, so they
// vanish with the process; where that is not allowed (no CAP_SYS_ADMIN) the case is skipped.
#include <fcntl.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <regex>
#include <sstream>

#include <gtest/gtest.h>

#include "fake_platform_backend.hpp"
#include "hearth/dialog_plugin.hpp"
#include "hearth/fs_plugin.hpp"
#include "hearth/percent_encode.hpp"
#include "hearth/shell.hpp"
#include "hearth/testing/memory_body.hpp"
#include "orvanta/access.hpp"

namespace {

namespace fs = std::filesystem;
using hearth::json;

struct answer {
    bool ok = false;
    json value;
};

// Dispatches one call as the bridge would and waits for its answer (writes answer from a worker).
answer call_and_wait(hearth::shell_application& shell, hearth::command_call call) {
    struct state {
        std::mutex lock;
        std::condition_variable arrived;
        std::optional<answer> got;
    };
    auto shared = std::make_shared<state>();
    call.invoke_key = shell.invoke_key();
    call.window_label = call.webview_label = "main";
    call.source = {std::nullopt, "app://localhost/__hearth__/ipc", "app://localhost/index.html", true};
    call.answer = std::make_shared<hearth::answer_channel>([shared](bool ok, const std::string& text) {
        std::lock_guard hold(shared->lock);
        shared->got = answer{ok, json::parse(text)};
        shared->arrived.notify_all();
    });
    shell.dispatch_call(std::move(call));
    std::unique_lock hold(shared->lock);
    shared->arrived.wait(hold, [&] { return shared->got.has_value(); });
    return *shared->got;
}

std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void put_file(const fs::path& p, const std::string& content) {
    std::ofstream out(p, std::ios::binary);
    out << content;
}

// The writer's temporaries: ".<name>.<12 hex digits>.part" beside the target.
std::vector<std::string> temporaries_in(const fs::path& folder) {
    static const std::regex temporary(R"(^\..*\.[0-9a-f]{12}\.part$)");
    std::vector<std::string> found;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored)) {
        if (std::regex_match(entry.path().filename().string(), temporary)) found.push_back(entry.path().string());
    }
    return found;
}

// A mount namespace of this process's own, entered once; empty when it is allowed, else why not.
const std::string& private_mounts() {
    static const std::string refusal = []() -> std::string {
        if (::unshare(CLONE_NEWNS) != 0) return std::string("no mount namespace of our own: ") + std::strerror(errno);
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return std::string("mounts cannot be made private: ") + std::strerror(errno);
        return {};
    }();
    return refusal;
}

class WriteFaults : public testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/orvanta-write-faults-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        root = name;
        // Before the shell's worker threads start: they see the mounts of the thread that made them.
        private_mounts();

        hearth::shell_builder builder = hearth::new_shell_builder();
        hearth::register_plugin(builder, hearth::make_fs_plugin());
        hearth::register_plugin(builder, hearth::make_dialog_plugin());
        using orvanta::testing::fake_platform;
        builder.platform = orvanta::testing::make_fake_platform(fake_platform::loop_ends_normally, pick);
        hearth::app_context context;
        context.config.product_name = "Orvanta";
        context.config.app_identifier = "com.orvanta.app";
        context.config.window_definitions = {hearth::window_definition{}};
        context.access = orvanta::build_access_list();
        auto built = hearth::build_shell(std::move(builder), std::move(context));
        ASSERT_TRUE(built.ok()) << built.failure().message;
        shell = std::move(built).value();
    }

    void TearDown() override {
        shell.reset();
        for (const auto& folder : mounted) ::umount2(folder.c_str(), MNT_DETACH);
        for (const auto& folder : immutable) set_immutable(folder, false);
        std::error_code ignored;
        fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(root, ignored);
    }

    // A tmpfs at root/<name> with the given mount options; false (and a skip) when not allowed.
    bool mount_small_folder(const std::string& name, const std::string& options, fs::path& folder) {
        if (!private_mounts().empty()) return false;
        folder = root / name;
        fs::create_directories(folder);
        if (::mount("orvanta-test", folder.c_str(), "tmpfs", 0, options.c_str()) != 0) return false;
        mounted.push_back(folder.string());
        return true;
    }

    bool remount_read_only(const fs::path& folder) {
        return ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

    // The "immutable" attribute (chattr +i): binds root as well. False where the file system has none.
    bool set_immutable(const std::string& path, bool on) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        if (done && on) immutable.push_back(path);
        return done;
    }

    // The save dialog, asked with these options, while the user would pick `target`.
    answer pick_in_save_dialog(const fs::path& target, json options) {
        *pick = target.string();
        hearth::command_call save;
        save.command = "plugin:dialog|save";
        const std::string text = json{{"options", std::move(options)}}.dump();
        save.content_type = "application/json";
        save.body = hearth::testing::memory_body(hearth::bytes(text.begin(), text.end()));
        return call_and_wait(*shell, std::move(save));
    }

    // The page's export: pick the path in the save dialog, then write the bytes there.
    answer save_then_write(const fs::path& target, const std::string& body) {
        const answer picked =
            pick_in_save_dialog(target, {{"title", "Save"}, {"defaultPath", target.filename().string()}});
        EXPECT_TRUE(picked.ok && picked.value == target.string()) << picked.value.dump();
        return write(target, body);
    }

    answer write(const fs::path& target, const std::string& body) {
        hearth::command_call call;
        call.command = "plugin:fs|write_file";
        call.content_type = "application/octet-stream";
        call.body = hearth::testing::memory_body(hearth::bytes(body.begin(), body.end()));
        call.headers["path"] = hearth::percent_encode(target.string(), hearth::uri_component_marks);
        return call_and_wait(*shell, std::move(call));
    }

    static std::string failed_open(const fs::path& p, const char* cause) {
        return "failed to open file at path: " + p.string() + " with error: " + cause;
    }
    static std::string failed_write(const fs::path& p, const char* cause) {
        return "failed to write bytes to file at path: " + p.string() + " with error: " + cause;
    }

    fs::path root;
    std::shared_ptr<std::string> pick = std::make_shared<std::string>();
    std::unique_ptr<hearth::shell_application> shell;
    std::vector<std::string> mounted, immutable;
};

constexpr const char* no_space = "No space left on device (os error 28)";
const std::string big_archive(std::size_t{256} << 10, 'z');  // four times the small disk

#define SKIP_WITHOUT_MOUNTS() \
    GTEST_SKIP() << "cannot mount a small tmpfs here (" << private_mounts() << "): needs root with CAP_SYS_ADMIN"

TEST_F(WriteFaults, AFullDiskFailsTheWriteOfANewFileAndLeavesNone) {
    fs::path disk;
    if (!mount_small_folder("disk", "size=64k", disk)) SKIP_WITHOUT_MOUNTS();
    const auto target = disk / "orvanta results.zip";
    const answer outcome = save_then_write(target, big_archive);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.value, failed_write(target, no_space));
    EXPECT_FALSE(fs::exists(target));
    EXPECT_TRUE(temporaries_in(disk).empty());
}

TEST_F(WriteFaults, AFullDiskLeavesTheOldFileWhole) {
    fs::path disk;
    if (!mount_small_folder("disk", "size=64k", disk)) SKIP_WITHOUT_MOUNTS();
    const auto target = disk / "age-30.png";
    put_file(target, "the old picture");
    const answer outcome = save_then_write(target, big_archive);
    EXPECT_EQ(outcome.value, failed_write(target, no_space));
    EXPECT_EQ(read_file(target), "the old picture");
    EXPECT_TRUE(temporaries_in(disk).empty());
    // Once there is room again the same write goes through.
    const answer small = write(target, "the new picture");
    EXPECT_TRUE(small.ok) << small.value.dump();
    EXPECT_EQ(read_file(target), "the new picture");
}

TEST_F(WriteFaults, ADiskWithoutFreeFileEntriesFailsAtOpening) {
    fs::path disk;
    if (!mount_small_folder("disk", "size=1m,nr_inodes=2", disk)) SKIP_WITHOUT_MOUNTS();
    const auto target = disk / "results.zip";
    put_file(target, "the old archive");  // the folder and this file use both entries
    const answer outcome = save_then_write(target, "new archive");
    EXPECT_EQ(outcome.value, failed_open(target, no_space));
    EXPECT_EQ(read_file(target), "the old archive");
    EXPECT_TRUE(temporaries_in(disk).empty());
}

// Root writes through permission bits, so a folder is made unwritable by a read-only file system
// or the immutable attribute; permission bits are tried only for other users.
struct unwritable_case {
    const char* name;
    const char* cause;
};

void PrintTo(const unwritable_case& c, std::ostream* out) { *out << c.name; }

class UnwritableFolder : public WriteFaults, public testing::WithParamInterface<unwritable_case> {
protected:
    // Makes `folder` (already holding its files) unwritable the way the case names; false: skip.
    bool make_unwritable(fs::path& folder, std::string& why_not) {
        const std::string way = GetParam().name;
        if (way == "read_only_file_system") {
            fs::path disk;
            why_not = "cannot mount a small tmpfs here (" + private_mounts() + ")";
            if (!mount_small_folder("disk", "size=1m", disk)) return false;
            for (const auto& entry : fs::directory_iterator(folder))
                fs::copy(entry.path(), disk / entry.path().filename());
            folder = disk;
            return remount_read_only(disk);
        }
        if (way == "immutable_folder") {
            why_not = "the file system under " + root.string() + " has no immutable attribute";
            return set_immutable(folder.string(), true);
        }
        why_not = "permission bits do not bind root";
        if (::geteuid() == 0) return false;
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        return true;
    }
};

TEST_P(UnwritableFolder, TheWriteFailsAtOpeningAndChangesNothing) {
    fs::path folder = root / "exports";
    fs::create_directories(folder);
    put_file(folder / "kept.zip", "the old archive");
    std::string why_not;
    if (!make_unwritable(folder, why_not)) GTEST_SKIP() << why_not;

    const auto existing = folder / "kept.zip";
    const answer replaced = save_then_write(existing, "new archive");
    EXPECT_FALSE(replaced.ok);
    const auto new_file = folder / "new.zip";
    const answer created = save_then_write(new_file, "new archive");

    // The old file itself may be writable: the temporary beside it cannot be made.
    EXPECT_EQ(replaced.value, failed_open(existing, GetParam().cause));
    EXPECT_EQ(created.value, failed_open(new_file, GetParam().cause));
    EXPECT_EQ(read_file(existing), "the old archive");
    EXPECT_FALSE(fs::exists(new_file));
    EXPECT_TRUE(temporaries_in(folder).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, UnwritableFolder,
    testing::Values(unwritable_case{"read_only_file_system", "Read-only file system (os error 30)"},
                    unwritable_case{"immutable_folder", "Operation not permitted (os error 1)"},
                    unwritable_case{"permission_bits", "Permission denied (os error 13)"}),
    [](const testing::TestParamInfo<unwritable_case>& info) { return std::string(info.param.name); });

TEST_F(WriteFaults, AFolderRemovedAfterThePickIsNotMadeAgain) {
    const auto folder = root / "Pictures";
    fs::create_directories(folder);
    const auto target = folder / "age-60.png";
    ASSERT_TRUE(pick_in_save_dialog(target, json::object()).ok);

    fs::remove_all(folder);
    const answer outcome = write(target, "picture");
    EXPECT_EQ(outcome.value, failed_open(target, "No such file or directory (os error 2)"));
    EXPECT_FALSE(fs::exists(folder));
}

TEST_F(WriteFaults, AFolderReplacedByAFileAfterThePickIsLeftAlone) {
    const auto folder = root / "Pictures";
    fs::create_directories(folder);
    const auto target = folder / "age-90.png";
    ASSERT_TRUE(pick_in_save_dialog(target, json::object()).ok);

    fs::remove_all(folder);
    put_file(folder, "a file where the folder was");
    const answer outcome = write(target, "picture");
    EXPECT_EQ(outcome.value, failed_open(target, "Not a directory (os error 20)"));
    EXPECT_EQ(read_file(folder), "a file where the folder was");
}

}  // namespace
