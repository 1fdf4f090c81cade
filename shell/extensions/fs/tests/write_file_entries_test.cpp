// write_file against what may sit under the chosen name, and against other writers.
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "write_file_fixture.hpp"

namespace {

using namespace write_file_fixture;

// The text that follows the path in the refusal for any entry that is not a regular file; the
// cases compare the whole message.
const std::string not_regular = " with error: not a regular file (a pipe, a socket or a device)";

// A unix socket bound at `path`; the descriptor stays open for the test.
int bind_socket(const fs::path& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // snprintf keeps the copy inside sun_path and NUL-terminated, so a longer path is cut short
    // there.
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    // A failed bind leaves no socket at the name, and the test skips that case.
    static_cast<void>(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address));
    return fd;
}

// Whatever sits under the name, and whoever holds it open, the answer comes at once and the next
// write still works.
TEST_F(WriteFile, APipeSocketOrDeviceAtTheNameIsRefusedAtOnce) {
    // One kind of entry that is not a regular file: how to make it at the name, and which options
    // header the write sends.
    struct entry_case {
        const char* what;
        std::function<std::string(const fs::path& folder)> make;  // the path to write
        const char* options;
    };
    // Descriptors stay open until every case has run. A reader then holds its pipe open and the
    // socket stays bound while the write is tried.
    std::vector<int> held;
    const std::vector<entry_case> cases = {
        {"a pipe no one reads",
         [](const fs::path& folder) {
             ::mkfifo((folder / "pipe").c_str(), 0666);
             return (folder / "pipe").string();
         },
         "{}"},
        {"a pipe no one reads, appended to",
         [](const fs::path& folder) {
             ::mkfifo((folder / "pipe-appended").c_str(), 0666);
             return (folder / "pipe-appended").string();
         },
         R"({"append": true})"},
        {"a pipe someone reads",
         [&held](const fs::path& folder) {
             ::mkfifo((folder / "read-pipe").c_str(), 0666);
             // O_NONBLOCK lets this read end open at once with no writer. With a reader present, a
             // write-only open of the pipe would succeed, so the expected refusal has to come from
             // a check of the entry's type.
             held.push_back(::open((folder / "read-pipe").c_str(), O_RDONLY | O_NONBLOCK));
             return (folder / "read-pipe").string();
         },
         "{}"},
        {"a socket",
         [&held](const fs::path& folder) {
             held.push_back(bind_socket(folder / "socket"));
             return (folder / "socket").string();
         },
         "{}"},
        {"a device", [](const fs::path&) { return std::string("/dev/full"); }, "{}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string target = c.make(root);
        // symlink_status counts the entry without following it. If mkfifo or bind failed here,
        // GTEST_SKIP ends the whole test, including the remaining cases.
        if (!fs::exists(fs::symlink_status(target))) GTEST_SKIP() << "cannot make " << c.what << " here";
        // If the writer blocks opening a pipe that has no reader, the guard opens a read end after
        // 10 s to release it. The outcome is then the waiting text, which fails the comparison
        // below.
        const auto outcome = run_guarded(*this, call_for(target, "bytes", std::string(c.options)), [&] {
            const int reader = ::open(target.c_str(), O_RDONLY | O_NONBLOCK);
            ::usleep(100000);
            ::close(reader);
        });
        // NOLINTNEXTLINE(performance-inefficient-string-concatenation): a test's expectation
        EXPECT_EQ(outcome, "failed to open file at path: " + target + not_regular);
        // A plain file written after each refusal shows the refusal left the writer able to work.
        EXPECT_EQ(run(call_for((root / "after.txt").string(), "next")), "ok");
        EXPECT_EQ(read_file(root / "after.txt"), "next");
    }
    for (const int fd : held) ::close(fd);
    EXPECT_TRUE(leftovers().empty());
}

// Appends in place: writers beside each other, and another program appending meanwhile, all keep
// what they wrote.
TEST_F(WriteFile, ConcurrentAppendsAllSurvive) {
    const auto target = root / "log.txt";
    // The file exists before any append, so every writer appends to the same file rather than
    // racing to create it.
    put_file(target, "");
    constexpr int writers = 4, lines = 50;
    std::vector<std::thread> threads;
    threads.reserve(writers);
    std::vector<std::string> outcomes(writers);
    for (int w = 0; w < writers; ++w) {
        // Each thread keeps only its most recent failure. An empty string means all 50 of its
        // appends answered ok.
        threads.emplace_back([&, w] {
            for (int i = 0; i < lines; ++i) {
                const auto done =
                    run(call_for(target.string(), "writer " + std::to_string(w) + " line\n", R"({"append": true})"));
                if (done != "ok") outcomes[w] = done;
            }
        });
    }
    std::thread other_program([&] {
        for (int i = 0; i < lines; ++i) {
            // A fresh stream for each line, opened in append mode, so every line is a separate
            // append racing the writers.
            std::ofstream(target, std::ios::app) << "other program line\n";
        }
    });
    for (auto& t : threads) t.join();
    other_program.join();
    for (const auto& o : outcomes) EXPECT_EQ(o, "");
    const std::string content = read_file(target);
    // 4 writers plus the other program, 50 lines each: 250 newlines are expected, so no line may
    // be lost or written over.
    EXPECT_EQ(std::count(content.begin(), content.end(), '\n'), (writers + 1) * lines);
    for (int w = 0; w < writers; ++w) {
        const std::string line = "writer " + std::to_string(w) + " line\n";
        std::size_t found = 0;
        // Each writer's exact line must appear 50 times. A torn or interleaved line would lower
        // the count.
        for (auto at = content.find(line); at != std::string::npos; at = content.find(line, at + 1)) ++found;
        EXPECT_EQ(found, std::size_t{lines}) << line;
    }
    EXPECT_TRUE(leftovers().empty());
}

// A POSIX access ACL as the system stores it: user::rw-, user:12345:rw-, group::r--, mask::rw-, other::---.
std::string access_acl() {
    struct entry {
        std::uint16_t tag, perm;
        std::uint32_t id;
    };
    const std::uint32_t version = 2;
    const entry entries[] = {{0x01, 6, ~0u}, {0x02, 6, 12345}, {0x04, 4, ~0u}, {0x10, 6, ~0u}, {0x20, 0, ~0u}};
    // The value is the version word followed by the entry array, copied as raw bytes in host byte
    // order.
    std::string out(reinterpret_cast<const char*>(&version), sizeof version);
    out.append(reinterpret_cast<const char*>(entries), sizeof entries);
    return out;
}

std::string attribute_of(const fs::path& path, const char* name) {
    // A 4096-byte buffer. A value longer than that makes getxattr fail and reads as (none), just
    // as a missing attribute does.
    std::string value(4096, '\0');
    const ssize_t got = ::getxattr(path.c_str(), name, value.data(), value.size());
    return got < 0 ? std::string("(none)") : value.substr(0, static_cast<std::size_t>(got));
}

// A replaced file keeps its extended attributes and its ACL, whichever way it was replaced.
TEST_F(WriteFile, AReplacedFileKeepsItsAttributesAndAcl) {
    const auto target = root / "tagged.png";
    // Each pass rebuilds the file from scratch, so both options strings start from the same mode
    // and attributes.
    for (const char* options : {"{}", R"({"truncate": false})"}) {
        SCOPED_TRACE(options);
        put_file(target, "old picture");
        ::chmod(target.c_str(), 0640);
        if (::setxattr(target.c_str(), "user.orvanta.tag", "holiday", 7, 0) != 0)
            GTEST_SKIP() << "no user attributes on this file system";
        const std::string acl = access_acl();
        if (::setxattr(target.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0)
            GTEST_SKIP() << "no ACLs on this file system";
        // Both baselines are read after the ACL is set, because an access ACL's mask shows in the
        // group permission bits and changes the mode.
        const std::string acl_before = attribute_of(target, "system.posix_acl_access");
        const auto mode_before = fs::status(target).permissions();

        EXPECT_EQ(run(call_for(target.string(), "new picture", std::string(options))), "ok");
        EXPECT_EQ(read_file(target), "new picture");
        EXPECT_EQ(attribute_of(target, "user.orvanta.tag"), "holiday");
        EXPECT_EQ(attribute_of(target, "system.posix_acl_access"), acl_before);
        EXPECT_EQ(fs::status(target).permissions(), mode_before);
        // Removed so the next pass's put_file starts from a new file that has no attributes.
        fs::remove(target);
    }
}

// Another user's file that we may write but not give away: written in place, its owner kept.
TEST_F(WriteFile, AFileWhoseOwnerCannotBeKeptIsWrittenInPlace) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to make a file of another user";
    constexpr uid_t owner = 12345, writer = 23456;
    constexpr gid_t group = 12345;
    const auto target = root / "shared.txt";
    put_file(target, "the old content");
    // Giving a file to another user needs root, which is why the test checks for root first.
    ASSERT_EQ(::chown(target.c_str(), owner, group), 0);
    ::chmod(target.c_str(), 0666);
    ::chmod(root.c_str(), 0777);
    // The child runs the write as uid 23456. It can write the file and create entries in the 0777
    // folder, but it cannot give a new file to uid 12345. Keeping the owner therefore means
    // writing in place.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group is dropped before the user, because after setuid the process may no longer
        // call setgid. Exit status 2 marks a failed drop and 1 a failed write; _Exit leaves the
        // parent's test state untouched.
        if (::setgid(writer) != 0 || ::setuid(writer) != 0) std::_Exit(2);
        std::_Exit(run(call_for(target.string(), "new")) == "ok" ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    struct stat after {};
    ASSERT_EQ(::stat(target.c_str(), &after), 0);
    EXPECT_EQ(after.st_uid, owner);
    EXPECT_EQ(after.st_gid, group);
    EXPECT_EQ(read_file(target), "new");
    EXPECT_TRUE(leftovers().empty());
}

// Without /proc the folder's real place cannot be read: the write is refused, never made on the
// strength of the name alone.
TEST_F(WriteFile, WithoutProcTheWriteFailsClosed) {
    const auto target = root / "no-proc.txt";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The tmpfs over /proc is mounted in a private mount namespace, so only this child sees
        // it. Exit code 77 means the system refused a step, and the parent turns that into a skip.
        if (::unshare(CLONE_NEWNS) != 0) std::_Exit(77);
        // Making every mount private keeps the tmpfs mount below from spreading into the parent's
        // namespace.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) std::_Exit(77);
        if (::mount("none", "/proc", "tmpfs", 0, nullptr) != 0) std::_Exit(77);
        const std::string outcome = run(call_for(target.string(), "x"));
        // Only the start of the message is checked; the cause text after the path is left open.
        std::_Exit(outcome.starts_with("failed to open file at path: " + target.string()) ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "cannot hide /proc here";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The file must be absent: the child, whose /proc was empty, must not have created it.
    EXPECT_FALSE(fs::exists(target));
}

}  // namespace
