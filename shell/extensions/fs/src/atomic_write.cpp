#include "atomic_write.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "fs_texts.hpp"

namespace hearth {
namespace {

write_failure failure(write_failure::stage at, int code) {
    return {at, std::string(std::strerror(code)) + " (os error " + std::to_string(code) + ")"};
}

// Closes the descriptor and removes the temporary unless it was renamed into place.
class temporary_file {
public:
    temporary_file() = default;
    temporary_file(const temporary_file&) = delete;
    temporary_file& operator=(const temporary_file&) = delete;
    ~temporary_file() {
        if (fd >= 0) ::close(fd);
        if (!name.empty()) ::unlink(name.c_str());
    }
    int fd = -1;
    std::string name;  // empty once renamed
};

std::string folder_of(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string name_of(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string random_suffix() {
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (auto bits = generator(); out.size() < 12; bits >>= 4) out += digits[bits & 0xF];
    return out;
}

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

bool copy_content(const std::string& from, int to, off_t& length, int& code) {
    const int source = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (source < 0) {
        code = errno;
        return false;
    }
    std::vector<std::uint8_t> buffer(1 << 16);
    length = 0;
    bool ok = true;
    for (;;) {
        const ssize_t got = ::read(source, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            code = errno;
            ok = false;
            break;
        }
        if (got == 0) break;
        if (!write_all(to, buffer.data(), static_cast<std::size_t>(got), length, code)) {
            ok = false;
            break;
        }
        length += got;
    }
    ::close(source);
    return ok;
}

// Devices and pipes: opened and written as they are.
std::optional<write_failure> write_in_place(const std::string& path, std::span<const std::uint8_t> body,
                                            const write_options& options) {
    int flags = O_WRONLY | O_CLOEXEC | (options.append ? O_APPEND : 0) | (options.truncate ? O_TRUNC : 0);
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0) return failure(write_failure::stage::open, errno);
    int code = 0;
    bool ok = true;
    for (std::size_t done = 0; ok && done < body.size();) {
        const ssize_t written = ::write(fd, body.data() + done, body.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) code = errno, ok = false;
        else done += static_cast<std::size_t>(written);
    }
    ::close(fd);
    if (!ok) return failure(write_failure::stage::write, code);
    return std::nullopt;
}

// Renames the finished temporary over the target. For a new file only, another writer's file
// that appeared meanwhile is not replaced.
std::optional<write_failure> put_in_place(const std::string& temp_name, const std::string& target, bool only_new) {
    if (only_new) {
        if (::renameat2(AT_FDCWD, temp_name.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return std::nullopt;
        if (errno == EEXIST) return failure(write_failure::stage::open, EEXIST);
        if (errno != EINVAL && errno != ENOSYS) return failure(write_failure::stage::write, errno);
        struct stat raced{};
        if (::lstat(target.c_str(), &raced) == 0) return failure(write_failure::stage::open, EEXIST);
    }
    if (::rename(temp_name.c_str(), target.c_str()) != 0) return failure(write_failure::stage::write, errno);
    return std::nullopt;
}

}  // namespace

std::optional<write_failure> write_whole_file(const std::string& path, std::span<const std::uint8_t> body,
                                              const write_options& options) {
    // The system would read the name only up to the NUL: another file than the one checked.
    if (path.find('\0') != std::string::npos) return write_failure{write_failure::stage::open, std::string(fs_texts::nul_in_name)};
    struct stat existing{};
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    if (!exists && errno != ENOENT) return failure(write_failure::stage::open, errno);
    if (exists && options.create_new) return failure(write_failure::stage::open, EEXIST);
    if (!exists && !options.create && !options.create_new) return failure(write_failure::stage::open, ENOENT);
    if (exists && S_ISDIR(existing.st_mode)) return failure(write_failure::stage::open, EISDIR);
    if (exists && !S_ISREG(existing.st_mode)) return write_in_place(path, body, options);
    if (exists && ::access(path.c_str(), W_OK) != 0) return failure(write_failure::stage::open, errno);

    // Symbolic links are followed: the file they lead to is the one replaced.
    std::string target = path;
    if (exists) {
        if (char* real = ::realpath(path.c_str(), nullptr)) {
            target = real;
            std::free(real);
        }
    }

    temporary_file temp;
    const std::string temp_name = folder_of(target) + "/." + name_of(target) + "." + random_suffix() + ".part";
    const mode_t new_mode = exists ? (existing.st_mode & 07777) : static_cast<mode_t>(options.mode.value_or(0666));
    // A new file: the requested mode, less the umask (the system applies it at creation).
    temp.fd = ::open(temp_name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, exists ? 0600 : new_mode);
    if (temp.fd < 0) return failure(write_failure::stage::open, errno);
    temp.name = temp_name;

    int code = 0;
    off_t start = 0;
    if (exists && !options.truncate) {
        off_t old_length = 0;
        if (!copy_content(target, temp.fd, old_length, code)) return failure(write_failure::stage::open, code);
        start = options.append ? old_length : 0;  // without truncate the body overwrites the start
    }
    if (!write_all(temp.fd, body.data(), body.size(), start, code)) return failure(write_failure::stage::write, code);

    // A replaced file keeps its mode and, where we may set it, its owner.
    if (exists) {
        ::fchmod(temp.fd, new_mode);
        [[maybe_unused]] const int kept_owner = ::fchown(temp.fd, existing.st_uid, existing.st_gid);
    }
    if (::fsync(temp.fd) != 0) return failure(write_failure::stage::write, errno);
    if (::close(temp.fd) != 0) {
        temp.fd = -1;
        return failure(write_failure::stage::write, errno);
    }
    temp.fd = -1;
    if (auto placed = put_in_place(temp_name, target, options.create_new)) return placed;
    temp.name.clear();

    const int folder = ::open(folder_of(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return std::nullopt;
}

}  // namespace hearth
