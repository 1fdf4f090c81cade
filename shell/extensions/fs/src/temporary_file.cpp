/*
 * Makes the temporary file for a replacement and puts it under the target's name. open first tries
 * an unnamed O_TMPFILE file in the target folder, then hidden random names created with O_EXCL.
 * put_in_place links or renames the file into place, using a link or RENAME_NOREPLACE when only a
 * new entry is wanted. Each hidden name is recorded in temporary_names while it exists and
 * forgotten once placed or removed, so the destructor or the exit handler removes what is left.
 */
#include "temporary_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>

#include "temporary_names.hpp"

namespace hearth {
namespace {

constexpr int attempts = 8;

std::string random_suffix() {
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    // Twelve hex digits from one 64-bit draw, taking four low bits per step.
    for (auto bits = generator(); out.size() < 12; bits >>= 4) out += digits[bits & 0xF];
    return out;
}

// Short whatever the target's name: any name the folder takes leaves room for it.
std::string short_temporary_name() { return ".hearth." + random_suffix() + ".part"; }

}  // namespace

temporary_file::~temporary_file() {
    if (fd_ >= 0) ::close(fd_);
    drop_name();
}

int temporary_file::open(mode_t mode) {
    if (how_ == temporaries::nameless_first) {
        fd_ = ::openat(folder_.fd(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        if (fd_ >= 0) return 0;
        // Only these errors mean the file system has no unnamed files and lead to the named way;
        // any other error is returned as it is.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return errno;
    }
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const std::string name = short_temporary_name();
        // Recorded before the file is created, so a created hidden file is always in the registry.
        remember(name);
        fd_ = ::openat(folder_.fd(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd_ >= 0) return 0;
        const int code = errno;
        temporary_names::forget(full_path(name));  // not ours: left as it is
        name_.clear();
        // EEXIST retries with a new name, up to `attempts` tries in all.
        if (code != EEXIST) return code;
    }
    return EEXIST;
}

int temporary_file::put_in_place(const std::string& target, bool only_new) {
    if (name_.empty()) {
        // A nameless file linked straight under the target fails with EEXIST when any entry is
        // there, so that entry stays.
        if (only_new) return link_as(target);
        // Otherwise a nameless file first gets a hidden name, so a rename can replace the target
        // in one step.
        for (int attempt = 0; name_.empty() && attempt < attempts; ++attempt) {
            const std::string name = short_temporary_name();
            remember(name);
            if (const int code = link_as(name); code != 0) {
                name_.clear();
                temporary_names::forget(full_path(name));
                if (code != EEXIST) return code;
            }
        }
        if (name_.empty()) return EEXIST;
    }
    if (only_new) {
        if (::renameat2(folder_.fd(), name_.c_str(), folder_.fd(), target.c_str(), RENAME_NOREPLACE) == 0)
            return placed();
        // EINVAL or ENOSYS mean RENAME_NOREPLACE is not supported here. The target is then looked
        // up without following a final link, and any entry, a dangling link included, counts as
        // present.
        if (errno != EINVAL && errno != ENOSYS) return errno;
        struct stat raced {};
        if (::fstatat(folder_.fd(), target.c_str(), &raced, AT_SYMLINK_NOFOLLOW) == 0) return EEXIST;
    }
    if (::renameat(folder_.fd(), name_.c_str(), folder_.fd(), target.c_str()) != 0) return errno;
    return placed();
}

std::string temporary_file::full_path(const std::string& name) const { return folder_.real_path() + "/" + name; }

void temporary_file::remember(const std::string& name) {
    name_ = name;
    temporary_names::remember(full_path(name));
}

int temporary_file::link_as(const std::string& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    // Linking the descriptor's /proc entry with AT_SYMLINK_FOLLOW gives the open file, nameless or
    // not, a name in the folder; it fails with EEXIST when the name is taken.
    if (::linkat(AT_FDCWD, self.c_str(), folder_.fd(), name.c_str(), AT_SYMLINK_FOLLOW) != 0) return errno;
    return 0;
}

// The hidden name is now the target's, so it is no longer ours to remove.
int temporary_file::placed() {
    temporary_names::forget(full_path(name_));
    name_.clear();
    return 0;
}

// Removes a hidden name that was never placed; a nameless file disappears when its descriptor is
// closed.
void temporary_file::drop_name() {
    if (name_.empty()) return;
    ::unlinkat(folder_.fd(), name_.c_str(), 0);
    temporary_names::forget(full_path(name_));
    name_.clear();
}

}  // namespace hearth
