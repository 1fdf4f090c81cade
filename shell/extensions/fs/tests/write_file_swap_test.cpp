// write_file when another program swaps the entry under the chosen name while the write looks at it.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <atomic>
#include <cstdarg>
#include <string>

#include "write_file_fixture.hpp"

namespace {

namespace fs = std::filesystem;

// Armed: just before the writer next opens a name whose last step is `swapped_name`, the entry at
// `staged` is renamed over `swapped`, once, as another program could do at that moment.
std::atomic<bool> swap_armed{false};
std::string swapped_name;
fs::path staged, swapped;

}  // namespace

// The test program's own definition comes before the C library's: the writer's opens pass through here.
extern "C" int openat(int folder, const char* path, int flags, ...) {
    static auto* const real = reinterpret_cast<int (*)(int, const char*, int, ...)>(::dlsym(RTLD_NEXT, "openat"));
    mode_t mode = 0;
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list rest;
        va_start(rest, flags);
        mode = static_cast<mode_t>(va_arg(rest, int));
        va_end(rest);
    }
    if (swap_armed.load() && fs::path(path).filename().string() == swapped_name && swap_armed.exchange(false))
        ::rename(staged.c_str(), swapped.c_str());
    return real(folder, path, flags, mode);
}

namespace {

using namespace write_file_fixture;

// The write acts on what it opened, never on what the name held when it looked: a file the user did
// not choose (here one under the denied folder) is never written, and a pipe never holds the call.
TEST_F(WriteFile, AnEntrySwappedUnderTheNameIsTheOneActedOn) {
    enum class entry { pipe, file, hard_link_to_denied, link_to_denied };
    struct swap_case {
        const char* what;
        entry before;  // at the name when the write starts
        entry after;   // renamed over it just before the writer opens the name
        const char* options;
        const char* outcome;  // "ok", or the error text after the path
        const char* content;  // what reading the name gives afterwards
        bool still_a_link;
    };
    const std::string not_regular = " with error: not a regular file (a pipe, a socket or a device)";
    const std::vector<swap_case> cases = {
        {"a pipe, then another file's second name", entry::pipe, entry::hard_link_to_denied, "{}", "ok", "new", false},
        {"the same, its start overwritten", entry::pipe, entry::hard_link_to_denied, R"({"truncate": false})", "ok",
         "new away", false},
        {"a pipe, then a link out of the scope", entry::pipe, entry::link_to_denied, "{}", "ok", "new", false},
        {"a file, then a link out of the scope, appended to", entry::file, entry::link_to_denied, R"({"append": true})",
         "forbidden", "far away", true},
        {"a file, then a pipe, appended to", entry::file, entry::pipe, R"({"append": true})", not_regular.c_str(),
         nullptr, false},
        {"a file, then a pipe, its start overwritten", entry::file, entry::pipe, R"({"truncate": false})",
         not_regular.c_str(), nullptr, false},
    };
    const auto denied = root / "denied" / "far.txt";
    const auto target = root / "chosen.txt";
    const auto make = [&](entry kind, const fs::path& at) {
        switch (kind) {
            case entry::pipe: ::mkfifo(at.c_str(), 0666); break;
            case entry::file: put_file(at, "old"); break;
            case entry::hard_link_to_denied: fs::create_hard_link(denied, at); break;
            case entry::link_to_denied: fs::create_symlink(denied, at); break;
        }
    };
    staged = root / "staged";
    swapped = target;
    swapped_name = target.filename().string();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        put_file(denied, "far away");
        fs::remove(target);
        fs::remove(staged);
        make(c.before, target);
        make(c.after, staged);
        swap_armed = true;
        const std::string outcome = run_guarded(*this, call_for(target.string(), "new", std::string(c.options)), [&] {
            const int both_ends = ::open(target.c_str(), O_RDWR | O_NONBLOCK);  // lets an open of a pipe go on
            ::usleep(100000);
            ::close(both_ends);
        });
        EXPECT_FALSE(swap_armed.exchange(false)) << "the writer never opened the name";
        const std::string expected = std::string(c.outcome) == "ok" ? "ok"
                                     : std::string(c.outcome) == "forbidden"
                                         ? "forbidden path: " + target.string()
                                         : "failed to open file at path: " + target.string() + c.outcome;
        EXPECT_EQ(outcome, expected);
        EXPECT_EQ(read_file(denied), "far away");
        EXPECT_EQ(fs::is_symlink(target), c.still_a_link);
        if (c.after == entry::pipe) EXPECT_TRUE(fs::is_fifo(fs::symlink_status(target)));
        else EXPECT_EQ(read_file(target), c.content);
        EXPECT_FALSE(fs::exists(fs::symlink_status(staged)));
    }
    EXPECT_TRUE(leftovers().empty());
}

}  // namespace
