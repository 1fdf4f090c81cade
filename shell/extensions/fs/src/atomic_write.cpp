#include "atomic_write.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "fs_texts.hpp"
#include "temporary_names.hpp"

namespace hearth {

write_failure failure(write_failure::stage at, int code) {
    return {at, std::string(std::strerror(code)) + " (os error " + std::to_string(code) + ")"};
}

namespace {

constexpr std::size_t chunk_size = std::size_t{1} << 20;
// Written-back while the body still arrives, so the last flush has little left to do.
constexpr off_t early_flush_every = off_t{8} << 20;

std::string random_suffix() {
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (auto bits = generator(); out.size() < 12; bits >>= 4) out += digits[bits & 0xF];
    return out;
}

// Short whatever the target's name: any name the folder takes leaves room for it.
std::string short_temporary_name() { return ".hearth." + random_suffix() + ".part"; }

// The file being written: nameless where the file system allows it, else under a short hidden
// name that is removed unless it was put in place (and at exit, should the process end first).
class temporary_file {
public:
    temporary_file(const target_folder& folder) : folder_(folder) {}
    temporary_file(const temporary_file&) = delete;
    temporary_file& operator=(const temporary_file&) = delete;
    ~temporary_file() {
        if (fd >= 0) ::close(fd);
        drop_name();
    }

    int open(mode_t mode) {
        fd = ::openat(folder_.fd(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        if (fd >= 0) return 0;
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return errno;
        for (int attempt = 0; attempt < 8; ++attempt) {
            const std::string name = short_temporary_name();
            remember(name);
            fd = ::openat(folder_.fd(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            if (fd >= 0) return 0;
            const int code = errno;
            temporary_names::forget(full_path(name));  // not ours: left as it is
            name_.clear();
            if (code != EEXIST) return code;
        }
        return EEXIST;
    }

    // Puts the finished file under `target`; with only_new, an entry that is there already stays.
    int put_in_place(const std::string& target, bool only_new) {
        if (name_.empty()) {
            if (only_new) return link_as(target);
            for (int attempt = 0; name_.empty() && attempt < 8; ++attempt) {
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
            if (errno != EINVAL && errno != ENOSYS) return errno;
            struct stat raced {};
            if (::fstatat(folder_.fd(), target.c_str(), &raced, AT_SYMLINK_NOFOLLOW) == 0) return EEXIST;
        }
        if (::renameat(folder_.fd(), name_.c_str(), folder_.fd(), target.c_str()) != 0) return errno;
        return placed();
    }

    int fd = -1;

private:
    std::string full_path(const std::string& name) const { return folder_.real_path() + "/" + name; }

    void remember(const std::string& name) {
        name_ = name;
        temporary_names::remember(full_path(name));
    }

    int link_as(const std::string& name) {
        const std::string self = "/proc/self/fd/" + std::to_string(fd);
        if (::linkat(AT_FDCWD, self.c_str(), folder_.fd(), name.c_str(), AT_SYMLINK_FOLLOW) != 0) return errno;
        return 0;
    }

    int placed() {
        temporary_names::forget(full_path(name_));
        name_.clear();
        return 0;
    }

    void drop_name() {
        if (name_.empty()) return;
        ::unlinkat(folder_.fd(), name_.c_str(), 0);
        temporary_names::forget(full_path(name_));
        name_.clear();
    }

    const target_folder& folder_;
    std::string name_;  // empty while nameless, and once put in place
};

bool write_all(int fd, const std::uint8_t* data, std::size_t size, off_t at, int& code) {
    while (size > 0) {
        const ssize_t written = ::pwrite(fd, data, size, at);
        if (written < 0) {
            if (errno == EINTR) continue;
            code = errno;
            return false;
        }
        data += written, size -= static_cast<std::size_t>(written), at += written;
    }
    return true;
}

bool copy_content(int source, int to, off_t& length, int& code) {
    std::vector<std::uint8_t> buffer(1 << 16);
    length = 0;
    for (;;) {
        const ssize_t got = ::read(source, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            code = errno;
            return false;
        }
        if (got == 0) return true;
        if (!write_all(to, buffer.data(), static_cast<std::size_t>(got), length, code)) return false;
        length += got;
    }
}

// The body from `at` on; the write's own failure, or the body's.
std::optional<write_failure> write_body(int fd, const body_source& body, off_t at) {
    std::vector<std::uint8_t> buffer(chunk_size);
    off_t flushed = at;
    for (;;) {
        auto got = body(buffer);
        if (!got) return write_failure{write_failure::stage::write, got.failure().message};
        if (got.value() == 0) return std::nullopt;
        int code = 0;
        if (!write_all(fd, buffer.data(), got.value(), at, code)) return failure(write_failure::stage::write, code);
        at += static_cast<off_t>(got.value());
        if (at - flushed >= early_flush_every) {
            ::sync_file_range(fd, flushed, at - flushed, SYNC_FILE_RANGE_WRITE);
            flushed = at;
        }
    }
}

// Devices and pipes: opened and written as they are.
std::optional<write_failure> write_in_place(const target_folder& folder, const std::string& name,
                                            const body_source& body, const write_options& options) {
    const int flags =
        O_WRONLY | O_CLOEXEC | O_NOFOLLOW | (options.append ? O_APPEND : 0) | (options.truncate ? O_TRUNC : 0);
    const int fd = ::openat(folder.fd(), name.c_str(), flags);
    if (fd < 0) return failure(write_failure::stage::open, errno);
    std::vector<std::uint8_t> buffer(chunk_size);
    std::optional<write_failure> failed;
    while (!failed) {
        auto got = body(buffer);
        if (!got) {
            failed = write_failure{write_failure::stage::write, got.failure().message};
            break;
        }
        if (got.value() == 0) break;
        for (std::size_t done = 0; done < got.value();) {
            const ssize_t written = ::write(fd, buffer.data() + done, got.value() - done);
            if (written < 0 && errno == EINTR) continue;
            if (written < 0) {
                failed = failure(write_failure::stage::write, errno);
                break;
            }
            done += static_cast<std::size_t>(written);
        }
    }
    ::close(fd);
    return failed;
}

}  // namespace

std::optional<write_failure> write_whole_file(const target_folder& folder, const std::string& name,
                                              const body_source& body, const write_options& options) {
    // The system would read the name only up to the NUL: another file than the one checked.
    if (name.find('\0') != std::string::npos)
        return write_failure{write_failure::stage::open, std::string(fs_texts::nul_in_name)};
    if (name.empty()) return failure(write_failure::stage::open, EISDIR);
    struct stat existing {};
    const bool present = ::fstatat(folder.fd(), name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
    if (!present && errno != ENOENT) return failure(write_failure::stage::open, errno);
    // A link under the name is an entry with no content of its own: it is replaced.
    const bool link = present && S_ISLNK(existing.st_mode);
    const bool exists = present && !link;
    if (present && options.create_new) return failure(write_failure::stage::open, EEXIST);
    if (!present && !options.create && !options.create_new) return failure(write_failure::stage::open, ENOENT);
    if (exists && S_ISDIR(existing.st_mode)) return failure(write_failure::stage::open, EISDIR);
    if (exists && !S_ISREG(existing.st_mode)) return write_in_place(folder, name, body, options);
    if (exists && ::faccessat(folder.fd(), name.c_str(), W_OK, 0) != 0)
        return failure(write_failure::stage::open, errno);

    temporary_file temp(folder);
    const mode_t new_mode = exists ? (existing.st_mode & 07777) : static_cast<mode_t>(options.mode.value_or(0666));
    // A new file: the requested mode, less the umask (the system applies it at creation).
    if (const int code = temp.open(exists ? 0600 : new_mode); code != 0)
        return failure(write_failure::stage::open, code);

    off_t start = 0;
    if (exists && !options.truncate) {
        const int old = ::openat(folder.fd(), name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (old < 0) return failure(write_failure::stage::open, errno);
        off_t old_length = 0;
        int code = 0;
        const bool copied = copy_content(old, temp.fd, old_length, code);
        ::close(old);
        if (!copied) return failure(write_failure::stage::open, code);
        start = options.append ? old_length : 0;  // without truncate the body overwrites the start
    }
    if (auto failed = write_body(temp.fd, body, start)) return failed;

    // A replaced file keeps its mode and, where we may set it, its owner.
    if (exists) {
        ::fchmod(temp.fd, new_mode);
        [[maybe_unused]] const int kept_owner = ::fchown(temp.fd, existing.st_uid, existing.st_gid);
    }
    if (::fsync(temp.fd) != 0) return failure(write_failure::stage::write, errno);
    if (const int code = temp.put_in_place(name, options.create_new); code != 0)
        return failure(code == EEXIST && options.create_new ? write_failure::stage::open : write_failure::stage::write,
                       code);
    ::fsync(folder.fd());
    return std::nullopt;
}

}  // namespace hearth
