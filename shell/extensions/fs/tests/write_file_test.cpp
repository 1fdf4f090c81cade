// write_file from the call record to the disk, in a temporary folder.
#include <gtest/gtest.h>

#include <ostream>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "write_file_fixture.hpp"

namespace {

using namespace write_file_fixture;

TEST_F(WriteFile, WritesTheExactBytes) {
    // An embedded NUL and 300000 high bytes: any text-mode handling or C-string cut would change
    // what lands on disk.
    std::string body = "PK\x03\x04";
    body.push_back('\0');
    body += std::string(300000, '\xff');
    // The space in the name exercises the percent-encoding of the path header.
    const auto target = root / "orvanta results.zip";
    EXPECT_EQ(run(call_for(target.string(), body)), "ok");
    EXPECT_EQ(read_file(target), body);
    EXPECT_TRUE(leftovers().empty());
}

TEST_F(WriteFile, DefaultsReplaceAnExistingFile) {
    const auto target = root / "a.txt";
    put_file(target, "a much longer old content");
    ::chmod(target.c_str(), 0640);
    EXPECT_EQ(run(call_for(target.string(), "new")), "ok");
    EXPECT_EQ(read_file(target), "new");
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms(0640));
}

TEST_F(WriteFile, AnEmptyBodyMakesAnEmptyFile) {
    const auto target = root / "empty";
    // An empty body still has to create the file, with size zero.
    EXPECT_EQ(run(call_for(target.string(), "")), "ok");
    EXPECT_TRUE(fs::exists(target));
    EXPECT_EQ(fs::file_size(target), 0u);
}

struct options_case {
    const char* name;
    const char* options;
    const char* old_content;  // nullptr: no file before
    const char* outcome;      // "ok" or the start of the error text
    const char* content;      // afterwards; nullptr: no file
};

// gtest prints a failing parameter through this overload, so reports show the case name.
void PrintTo(const options_case& c, std::ostream* out) { *out << c.name; }

// Each case with a nameless temporary and with the hidden name that file systems without nameless
// files get.
class WriteOptions : public WriteFile,
                     public testing::WithParamInterface<std::tuple<options_case, hearth::temporaries>> {};

TEST_P(WriteOptions, OpenTheFileAsAsked) {
    const auto& [c, how] = GetParam();
    const auto target = root / "f.txt";
    if (c.old_content) put_file(target, c.old_content);
    const auto outcome = run(call_for(target.string(), "NEW", std::string(c.options)), how);
    // A prefix match, because failures end with text from the operating system.
    EXPECT_TRUE(outcome.starts_with(c.outcome)) << outcome;
    if (c.content) EXPECT_EQ(read_file(target), c.content);
    else EXPECT_FALSE(fs::exists(target));
    // Neither kind of temporary may survive, whether the case succeeded or failed.
    EXPECT_TRUE(leftovers().empty());
}

const std::string open_error_on_f = "failed to open file at path: ";

INSTANTIATE_TEST_SUITE_P(
    Cases, WriteOptions,
    testing::Combine(
        testing::Values(options_case{"null", "null", "old", "ok", "NEW"},
                        options_case{"empty", "{}", "old", "ok", "NEW"},
                        options_case{"append", R"({"append": true})", "old", "ok", "oldNEW"},
                        options_case{"append_new_file", R"({"append": true})", nullptr, "ok", "NEW"},
                        options_case{"no_truncate", R"({"truncate": false})", "old content", "ok", "NEW content"},
                        options_case{"create_new_existing", R"({"createNew": true})", "old",
                                     "failed to open file at path: ", "old"},
                        options_case{"create_new_missing", R"({"createNew": true})", nullptr, "ok", "NEW"},
                        options_case{"no_create_missing", R"({"create": false})", nullptr,
                                     "failed to open file at path: ", nullptr},
                        options_case{"no_create_existing", R"({"create": false})", "old", "ok", "NEW"},
                        options_case{"unknown_keys_ignored", R"({"baseDir": 3, "write": true})", nullptr, "ok", "NEW"},
                        options_case{"not_json", "{append", "old", "invalid write options: ", "old"},
                        options_case{"wrong_type", R"({"append": "yes"})", "old", "invalid write options: ", "old"}),
        testing::Values(hearth::temporaries::nameless_first, hearth::temporaries::named_only)),
    [](const testing::TestParamInfo<std::tuple<options_case, hearth::temporaries>>& info) {
        // The suffix keeps the two runs of each case apart in test names.
        const bool named = std::get<1>(info.param) == hearth::temporaries::named_only;
        return std::string(std::get<0>(info.param).name) + (named ? "_named_temporary" : "");
    });

TEST_F(WriteFile, ANewFileGetsTheRequestedMode) {
    const auto target = root / "script.sh";
    EXPECT_EQ(run(call_for(target.string(), "#!/bin/sh\n", R"({"mode": 448})")), "ok");  // 0700
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms(0700));
}

TEST_F(WriteFile, RefusalsCarryThePageTexts) {
    // A JSON content type is refused even when the body looks like arguments.
    command_call json_body = call_for((root / "x").string(), R"({"path": "x"})");
    json_body.content_type = "application/json";
    EXPECT_EQ(run(json_body), "unexpected invoke body");

    command_call no_path = call_for((root / "x").string(), "");
    no_path.headers.erase("path");
    EXPECT_EQ(run(no_path), "missing file path");

    command_call not_utf8 = call_for("", "");
    // %FF%FE decode to bytes that are not valid UTF-8.
    not_utf8.headers["path"] = "%2Ftmp%2F%FF%FE.png";
    EXPECT_EQ(run(not_utf8), "path is not a valid UTF-8");

    // This path lies outside every allow rule, so the write is refused and nothing is created.
    const std::string outside = "/var/tmp/hearth-never-written.png";
    EXPECT_EQ(run(call_for(outside, "x")), "forbidden path: " + outside);
    EXPECT_FALSE(fs::exists(outside));

    const std::string denied = (root / "denied" / "a.png").string();
    EXPECT_EQ(run(call_for(denied, "x")), "forbidden path: " + denied);

    // This path climbs out of root and back in, to a place inside the scope. It is still refused,
    // so a parent step is refused by itself, and nothing appears at root/a.png.
    const std::string climbing = (root / ".." / fs::path(root).filename() / "a.png").string();
    EXPECT_EQ(run(call_for(climbing, "x")), "forbidden path: " + climbing);
    EXPECT_FALSE(fs::exists(root / "a.png"));
}

TEST_F(WriteFile, AFileUrlNamesItsPath) {
    const auto target = root / "with space ü.png";
    const std::string url = "file://" + [&] {
        std::string encoded;
        for (const auto& part : target) {
            if (part == "/") continue;
            encoded += "/" + hearth::percent_encode(part.string(), hearth::uri_component_marks);
        }
        return encoded;
    }();
    EXPECT_EQ(run(call_for(url, "png")), "ok");
    EXPECT_EQ(read_file(target), "png");
    // A host part in the URL means it is not a local path, and the write must not succeed.
    EXPECT_NE(run(call_for("file://elsewhere" + target.string(), "png")), "ok");
}

TEST_F(WriteFile, ARelativePathIsTakenFromTheWorkingFolder) {
    // run passes root as the working folder, so the relative path lands there.
    EXPECT_EQ(run(call_for("./sub-less.txt", "rel")), "ok");
    EXPECT_EQ(read_file(root / "sub-less.txt"), "rel");
}

TEST_F(WriteFile, APickedFileOutsideTheScopeIsWritable) {
    char name[] = "/var/tmp/hearth-picked-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    const std::string target = std::string(name) + "/picked.png";
    // Refused before the pick. After allow_file it is admitted, with no rebuild, because access
    // shares the picked scope.
    EXPECT_EQ(run(call_for(target, "x")), "forbidden path: " + target);
    picked->allow_file(target);
    EXPECT_EQ(run(call_for(target, "x")), "ok");
    EXPECT_EQ(read_file(target), "x");
    fs::remove_all(name);
}

// Each open failure carries the system's message and error number after the path.
TEST_F(WriteFile, OpenFailuresNameTheCause) {
    put_file(root / "plain", "not a folder");
    const std::string below_a_file = (root / "plain" / "inner.png").string();
    EXPECT_EQ(run(call_for(below_a_file, "x")),
              "failed to open file at path: " + below_a_file + " with error: Not a directory (os error 20)");
    const std::string missing_folder = (root / "missing" / "a.png").string();
    EXPECT_EQ(run(call_for(missing_folder, "x")),
              "failed to open file at path: " + missing_folder + " with error: No such file or directory (os error 2)");
    fs::create_directories(root / "folder");
    EXPECT_EQ(
        run(call_for((root / "folder").string(), "x")),
        "failed to open file at path: " + (root / "folder").string() + " with error: Is a directory (os error 21)");
}

// A file-size limit makes the write fail part-way, as a full disk would.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // SIGXFSZ is ignored, so going past the limit makes the write fail with EFBIG instead of
        // ending the process. The destructor restores the saved limit and handler.
        previous_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        // Only the soft limit is lowered, so the destructor can raise it back.
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    sighandler_t previous_;
};

TEST_F(WriteFile, AFailedWriteLeavesTheOldFileAndNoTemporary) {
    const auto target = root / "results.zip";
    put_file(target, "the old archive");
    std::string outcome;
    {
        FileSizeLimit limit(4096);
        // 100000 bytes against a 4096-byte limit fails part-way. The old content must survive
        // intact.
        outcome = run(call_for(target.string(), std::string(100000, 'z')));
    }
    EXPECT_EQ(outcome, "failed to write bytes to file at path: " + target.string() +
                           " with error: File too large (os error 27)");
    EXPECT_EQ(read_file(target), "the old archive");
    EXPECT_TRUE(leftovers().empty());
}

TEST_F(WriteFile, AFailedWriteOfANewFileLeavesNone) {
    const auto target = root / "new.zip";
    {
        FileSizeLimit limit(4096);
        EXPECT_NE(run(call_for(target.string(), std::string(100000, 'z'))), "ok");
    }
    EXPECT_FALSE(fs::exists(target));
    EXPECT_TRUE(leftovers().empty());
}

TEST_F(WriteFile, AFailedAppendLeavesTheOldFile) {
    const auto target = root / "log.txt";
    put_file(target, std::string(3000, 'a'));
    {
        FileSizeLimit limit(4096);
        // 3000 + 5000 = 8000 bytes exceeds 4096, so the append fails part-way. The file must still
        // hold exactly its 3000 original bytes.
        EXPECT_NE(run(call_for(target.string(), std::string(5000, 'b'), R"({"append": true})")), "ok");
    }
    EXPECT_EQ(read_file(target), std::string(3000, 'a'));
    EXPECT_TRUE(leftovers().empty());
}

// A body that hands out `good` bytes, then fails (or ends, when `fails` is false); counts its reads.
class scripted_body final : public hearth::body_stream {
public:
    scripted_body(std::size_t good, bool fails) : left_(good), fails_(fails) {}
    void read(std::span<std::uint8_t> into, std::function<void(hearth::result<std::size_t>)> done) override {
        ++reads;
        // When left_ reaches zero, the body either fails or answers a zero-length read, which ends
        // the body.
        if (left_ == 0) return fails_ ? done(hearth::error{"the page went away"}) : done(std::size_t{0});
        // Each read fills at most the buffer it is given and counts the bytes against left_.
        const std::size_t count = std::min(left_, into.size());
        std::fill_n(into.begin(), count, std::uint8_t{'b'});
        left_ -= count;
        done(count);
    }
    int reads = 0;

private:
    std::size_t left_;
    bool fails_;
};

TEST_F(WriteFile, ARefusedPathReadsNoByteOfTheBody) {
    for (const std::string& refused :
         {std::string("/var/tmp/hearth-never-written.png"), (root / "denied" / "a.png").string()}) {
        command_call call = call_for(refused, "");
        // The body would succeed with 1 MiB, but reads must stay at zero: the path is refused
        // before any byte is read.
        auto body = std::make_shared<scripted_body>(1 << 20, false);
        call.body = body;
        EXPECT_EQ(run(call), "forbidden path: " + refused);
        EXPECT_EQ(body->reads, 0) << refused;
    }
}

TEST_F(WriteFile, ABodyThatFailsPartWayLeavesNothingBehind) {
    const auto old_file = root / "old.zip";
    put_file(old_file, "the old archive");
    for (const auto& target : {old_file, root / "new.zip"}) {
        command_call call = call_for(target.string(), "");
        // 3 MiB of good bytes, then an error. The case runs for both an existing target and a new
        // one.
        call.body = std::make_shared<scripted_body>(3 << 20, true);
        EXPECT_EQ(run(call),
                  "failed to write bytes to file at path: " + target.string() + " with error: the page went away");
    }
    EXPECT_EQ(read_file(old_file), "the old archive");
    EXPECT_FALSE(fs::exists(root / "new.zip"));
    EXPECT_TRUE(leftovers().empty());
}

TEST_F(WriteFile, ABodyLargerThanOneReadArrivesWhole) {
    command_call call = call_for((root / "big.bin").string(), "");
    auto body = std::make_shared<scripted_body>((5 << 20) + 3, false);
    call.body = body;
    EXPECT_EQ(run(call), "ok");
    EXPECT_EQ(fs::file_size(root / "big.bin"), std::size_t{(5 << 20) + 3});
    // The exact size together with several reads shows the body arrived over several reads with
    // nothing dropped or repeated.
    EXPECT_GT(body->reads, 2);
}

// A folder outside the scope, for links that lead out of it.
class OutsideFolder {
public:
    OutsideFolder() {
        char name[] = "/var/tmp/hearth-outside-XXXXXX";
        // path stays empty if mkdtemp fails, and the tests assert on that.
        if (::mkdtemp(name)) path = name;
    }
    ~OutsideFolder() {
        if (!path.empty()) fs::remove_all(path);
    }
    fs::path path;
};

TEST_F(WriteFile, ALinkedFolderIsCheckedWhereItLeads) {
    OutsideFolder outside;
    ASSERT_FALSE(outside.path.empty());
    // The name lies under root, but the link leads outside the scope. It is judged by where it
    // leads, and the outside folder stays empty.
    fs::create_directory_symlink(outside.path, root / "elsewhere");
    const std::string through_link = (root / "elsewhere" / "a.png").string();
    EXPECT_EQ(run(call_for(through_link, "x")), "forbidden path: " + through_link);
    EXPECT_TRUE(fs::is_empty(outside.path));

    // A link that stays inside the scope is fine.
    fs::create_directories(root / "real-folder");
    // A link that leads to a folder inside the scope is followed, so the file lands in
    // real-folder.
    fs::create_directory_symlink(root / "real-folder", root / "inner-link");
    EXPECT_EQ(run(call_for((root / "inner-link" / "b.png").string(), "y")), "ok");
    EXPECT_EQ(read_file(root / "real-folder" / "b.png"), "y");
}

// A link under the name: a plain write replaces the link; options that keep what the file holds
// act on the file the link leads to, which must be in scope.
TEST_F(WriteFile, ALinkAtTheTargetIsReplacedOrFollowedIntoTheScopeOnly) {
    OutsideFolder outside;
    ASSERT_FALSE(outside.path.empty());
    const auto far_file = outside.path / "far.txt";
    const auto near_file = root / "near.txt";
    struct link_case {
        const char* options;
        bool inside;          // the link leads to a file in the scope
        const char* outcome;  // "ok", or "forbidden"
        const char* at_link;  // what reading the name gives afterwards
        bool still_a_link;
    };
    const std::vector<link_case> cases = {
        {"{}", false, "ok", "new", false},
        {"{}", true, "ok", "new", false},
        {R"({"append": true})", false, "forbidden", "old", true},
        {R"({"append": true})", true, "ok", "oldnew", true},
        {R"({"truncate": false})", false, "forbidden", "old", true},
        {R"({"truncate": false})", true, "ok", "new", true},
        {R"({"create": false})", false, "forbidden", "old", true},
        {R"({"create": false})", true, "ok", "new", true},
        {R"({"create": false, "append": true})", true, "ok", "oldnew", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.options) + (c.inside ? " inside" : " outside"));
        const auto led_to = c.inside ? near_file : far_file;
        // Each case starts again: both files read "old" and the link is remade.
        put_file(far_file, "old");
        put_file(near_file, "old");
        fs::remove(root / "link.txt");
        fs::create_symlink(led_to, root / "link.txt");
        const std::string link = (root / "link.txt").string();
        const std::string outcome = run(call_for(link, "new", std::string(c.options)));
        EXPECT_EQ(outcome, std::string(c.outcome) == "ok" ? "ok" : "forbidden path: " + link);
        EXPECT_EQ(fs::is_symlink(root / "link.txt"), c.still_a_link);
        EXPECT_EQ(read_file(root / "link.txt"), c.at_link);
        // The file outside the scope is never changed, whatever the case.
        EXPECT_EQ(read_file(far_file), "old");
        // Once the link has been replaced, the file it used to lead to is also left as it was.
        if (!c.still_a_link) EXPECT_EQ(read_file(near_file), "old");
    }
    EXPECT_TRUE(leftovers().empty());
}

// Names up to the file system's limit of 255 bytes, in one-byte and three-byte characters.
TEST_F(WriteFile, AnyNameTheFileSystemTakesIsWritable) {
    std::string cjk;
    // 85 three-byte characters make 255 bytes, the same as the first name.
    for (int i = 0; i < 85; ++i) cjk += "\xe5\xb9\xb4";  // 年
    for (const std::string& name : {std::string(255, 'a'), std::string(237, 'b'), cjk}) {
        const auto target = root / name;
        EXPECT_EQ(run(call_for(target.string(), "long")), "ok") << name.size();
        EXPECT_EQ(read_file(target), "long") << name.size();
        // Writing over an existing file of each name exercises the replacement path too.
        put_file(target, "older");
        EXPECT_EQ(run(call_for(target.string(), "replaced")), "ok") << name.size();
        EXPECT_EQ(read_file(target), "replaced") << name.size();
    }
    EXPECT_TRUE(leftovers().empty());
}

// The process ends while a write is still running: nothing of the write is left in the folder.
TEST_F(WriteFile, AWriteCutShortByExitLeavesNoTemporary) {
    const auto target = root / "big.zip";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A 64 MiB body in a detached thread, so the main thread can end the process mid-write.
        std::thread writer([&] { run(call_for(target.string(), std::string(size_t{64} << 20, 'z'))); });
        writer.detach();
        // Exit as soon as the writer holds a file in the folder.
        const std::string prefix = root.string() + "/";
        // Polls /proc/self/fd up to 20000 times, 100 µs apart. std::exit runs as soon as any
        // descriptor leads into root, while the writer is still running.
        for (int tries = 0; tries < 20000; ++tries) {
            std::error_code ignored;
            for (const auto& fd : fs::directory_iterator("/proc/self/fd", ignored)) {
                std::error_code unreadable;
                if (fs::read_symlink(fd.path(), unreadable).string().starts_with(prefix)) std::exit(0);
            }
            ::usleep(100);
        }
        // Exit status 3 tells the parent the write was never seen to begin.
        std::_Exit(3);
    }
    int status = 0;
    pid_t ended = 0;
    // The parent waits up to 3000 × 10 ms = 30 s, then kills the child.
    for (int waited = 0; waited < 3000 && ended == 0; ++waited) {
        ended = ::waitpid(child, &status, WNOHANG);
        if (ended == 0) ::usleep(10000);
    }
    if (ended == 0) ::kill(child, SIGKILL), ::waitpid(child, &status, 0);
    ASSERT_NE(ended, 0) << "the process did not end within 30 s";
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the write never began";
    EXPECT_TRUE(leftovers().empty());
    // The target is either absent or holds all 64 MiB; a partial file fails the test.
    EXPECT_FALSE(fs::exists(target) && fs::file_size(target) != (size_t{64} << 20));
}

}  // namespace

namespace {

// The system reads a name only up to a NUL byte, so such a path would name another file than the
// one the scope checked ("x.exe%00.txt" would write x.exe).
TEST_F(WriteFile, APathWithANulByteIsNeverOpened) {
    command_call call = call_for("", "x");
    // %00 decodes to a NUL byte inside the name, between "a.part" and ".txt".
    call.headers["path"] = hearth::percent_encode(root.string(), hearth::uri_component_marks) + "%2Fa.part%00.txt";
    const std::string path = root.string() + "/a.part" + std::string(1, '\0') + ".txt";
    EXPECT_EQ(run(call),
              "failed to open file at path: " + path + " with error: file name contained an unexpected NUL byte");
    // If the name had been cut at the NUL byte, the write would have produced a.part.
    EXPECT_FALSE(fs::exists(root / "a.part"));
}

}  // namespace
