// write_file when the system reports a failure only at the end: a flush or a close that fails.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <string>

#include "write_file_fixture.hpp"

namespace {

// What the next flush or close of the armed kind answers: EIO instead of success.
enum class armed { nothing, folder_flush, file_flush, file_close };
std::atomic<armed> failing{armed::nothing};
std::string failing_path;  // the file or folder it applies to

bool names(int fd, bool folder) {
    struct stat status {};
    if (::fstat(fd, &status) != 0 || S_ISDIR(status.st_mode) != folder) return false;
    char path[4096];
    const ssize_t length = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path, sizeof path - 1);
    return length > 0 && std::string(path, static_cast<std::size_t>(length)) == failing_path;
}

template <typename function>
function* next_definition(const char* name) {
    return reinterpret_cast<function*>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

// The test program's own definitions come before the C library's: the writer's flushes and closes
// pass through here.
extern "C" int fsync(int fd) {
    static auto* const real = next_definition<int(int)>("fsync");
    const armed now = failing.load();
    if ((now == armed::folder_flush && names(fd, true)) || (now == armed::file_flush && names(fd, false))) {
        errno = EIO;
        return -1;
    }
    return real(fd);
}

extern "C" int close(int fd) {
    static auto* const real = next_definition<int(int)>("close");
    if (failing.load() == armed::file_close && names(fd, false)) {
        real(fd);  // closed all the same, as a network file system does when its last write fails
        errno = EIO;
        return -1;
    }
    return real(fd);
}

namespace {

using namespace write_file_fixture;

TEST_F(WriteFile, AFlushOrCloseThatFailsFailsTheWrite) {
    struct flush_case {
        const char* what;
        const char* options;
        bool existing;
        armed fails;
        bool on_folder;
    };
    const std::vector<flush_case> cases = {
        {"the folder's flush after a new file", "{}", false, armed::folder_flush, true},
        {"the folder's flush after a replacement", "{}", true, armed::folder_flush, true},
        {"the file's flush while appending", R"({"append": true})", true, armed::file_flush, false},
        {"the file's close while appending", R"({"append": true})", true, armed::file_close, false},
    };
    const auto target = root / "flushed.txt";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(target);
        if (c.existing) put_file(target, "old");
        failing_path = c.on_folder ? root.string() : target.string();
        failing = c.fails;
        const std::string outcome = run(call_for(target.string(), "new", std::string(c.options)));
        failing = armed::nothing;
        EXPECT_EQ(outcome, "failed to write bytes to file at path: " + target.string() +
                               " with error: Input/output error (os error 5)");
    }
    EXPECT_TRUE(leftovers().empty());
}

}  // namespace
