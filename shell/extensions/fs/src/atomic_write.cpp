#include "atomic_write.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "file_belongings.hpp"
#include "fs_texts.hpp"

namespace hearth {

write_failure failure(write_failure::stage at, int code) {
    return {at, std::string(std::strerror(code)) + " (os error " + std::to_string(code) + ")"};
}

namespace {

using stage = write_failure::stage;

constexpr std::size_t chunk_size = std::size_t{1} << 20;
// Written-back while the body still arrives, so the last flush has little left to do.
constexpr off_t early_flush_every = off_t{8} << 20;

// An open descriptor, closed once; a close that fails is a failed write where it is asked for.
class descriptor {
public:
    explicit descriptor(int fd) : fd_(fd) {}
    descriptor(const descriptor&) = delete;
    descriptor& operator=(const descriptor&) = delete;
    ~descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    int close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }

private:
    int fd_;
};

// Writes all of `data` at the descriptor's offset; `count` is told of every piece that went out.
int write_all(int fd, const std::uint8_t* data, std::size_t size, const std::function<void(std::size_t)>& count) {
    while (size > 0) {
        const ssize_t done = ::write(fd, data, size);
        if (done < 0 && errno == EINTR) continue;
        if (done < 0) return errno;
        if (count) count(static_cast<std::size_t>(done));
        data += done, size -= static_cast<std::size_t>(done);
    }
    return 0;
}

// The body, at the descriptor's offset: the write's own failure, or the body's.
std::optional<write_failure> pour_body(int fd, const body_source& body,
                                       const std::function<void(std::size_t)>& count = {}) {
    std::vector<std::uint8_t> buffer(chunk_size);
    off_t unflushed = 0;
    for (;;) {
        auto got = body(buffer);
        if (!got) return write_failure{stage::write, got.failure().message};
        if (got.value() == 0) return std::nullopt;
        if (const int code = write_all(fd, buffer.data(), got.value(), count); code != 0)
            return failure(stage::write, code);
        unflushed += static_cast<off_t>(got.value());
        if (unflushed >= early_flush_every) {
            ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
            unflushed = 0;
        }
    }
}

std::optional<write_failure> copy_content(int source, int to) {
    std::vector<std::uint8_t> buffer(1 << 16);
    for (off_t at = 0;;) {
        const ssize_t got = ::pread(source, buffer.data(), buffer.size(), at);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return failure(stage::open, errno);
        if (got == 0) return std::nullopt;
        if (const int code = write_all(to, buffer.data(), static_cast<std::size_t>(got), {}); code != 0)
            return failure(stage::write, code);
        at += got;
    }
}

std::optional<write_failure> flushed_and_closed(descriptor& file) {
    if (::fsync(file.get()) != 0) return failure(stage::write, errno);
    if (const int code = file.close(); code != 0) return failure(stage::write, code);
    return std::nullopt;
}

// The end of an existing file, written in place with O_APPEND, so a writer beside us loses
// nothing. A failure takes our bytes back off while no one else wrote after them.
std::optional<write_failure> append_in_place(descriptor& file, const body_source& body) {
    off_t first = -1, end = -1, ours = 0;
    auto failed = pour_body(file.get(), body, [&](std::size_t count) {
        end = ::lseek(file.get(), 0, SEEK_CUR);
        if (first < 0) first = end - static_cast<off_t>(count);
        ours += static_cast<off_t>(count);
    });
    if (failed) {
        struct stat now {};
        if (first >= 0 && ::fstat(file.get(), &now) == 0 && now.st_size == end && end - first == ours) [[maybe_unused]]
            const int undone = ::ftruncate(file.get(), first);
        return failed;
    }
    return flushed_and_closed(file);
}

// The existing file itself, from its start: where a replacement could not keep its owner or attributes.
std::optional<write_failure> write_in_place(descriptor& file, const body_source& body, const write_options& options) {
    if (options.truncate && ::ftruncate(file.get(), 0) != 0) return failure(stage::open, errno);
    if (::lseek(file.get(), 0, SEEK_SET) < 0) return failure(stage::open, errno);
    if (auto failed = pour_body(file.get(), body)) return failed;
    return flushed_and_closed(file);
}

std::optional<write_failure> put_in_place(temporary_file& temp, const target_folder& folder, const std::string& name,
                                          bool only_new) {
    if (::fsync(temp.fd()) != 0) return failure(stage::write, errno);
    if (const int code = temp.put_in_place(name, only_new); code != 0)
        return failure(code == EEXIST && only_new ? stage::open : stage::write, code);
    if (::fsync(folder.fd()) != 0) return failure(stage::write, errno);
    return std::nullopt;
}

// A file where there was none (or only a link), with the requested mode less the umask.
std::optional<write_failure> write_new(const target_folder& folder, const std::string& name, const body_source& body,
                                       const write_options& options, temporaries how) {
    temporary_file temp(folder, how);
    if (const int code = temp.open(static_cast<mode_t>(options.mode.value_or(0666))); code != 0)
        return failure(stage::open, code);
    if (auto failed = pour_body(temp.fd(), body)) return failed;
    return put_in_place(temp, folder, name, options.create_new);
}

std::optional<write_failure> replace(const target_folder& folder, const std::string& name, descriptor& old,
                                     const struct stat& status, const body_source& body, const write_options& options,
                                     temporaries how) {
    temporary_file temp(folder, how);
    if (const int code = temp.open(0600); code != 0) return failure(stage::open, code);
    if (!keep_owner(status, temp.fd()) || !keep_extended_attributes(old.get(), temp.fd()))
        return write_in_place(old, body, options);
    if (!options.truncate) {
        if (auto failed = copy_content(old.get(), temp.fd())) return failed;
        if (::lseek(temp.fd(), 0, SEEK_SET) < 0) return failure(stage::write, errno);  // the body overwrites the start
    }
    if (auto failed = pour_body(temp.fd(), body)) return failed;
    if (::fchmod(temp.fd(), status.st_mode & 07777) != 0) return failure(stage::write, errno);
    return put_in_place(temp, folder, name, false);
}

bool keeps_content(const write_options& options) { return options.append || !options.truncate || !options.create; }

write_outcome outcome_of(std::optional<write_failure> failed) {
    if (failed) return std::move(*failed);
    return written{};
}

write_failure not_regular() { return {stage::open, std::string(fs_texts::not_a_regular_file)}; }

// The name is a link: replaced, refused, or handed back to be followed once it is checked.
write_outcome at_a_link(const target_folder& folder, const std::string& name, const body_source& body,
                        const write_options& options, temporaries how, at_link links) {
    if (!keeps_content(options)) return outcome_of(write_new(folder, name, body, options, how));
    if (links == at_link::refuse) return failure(stage::open, ELOOP);
    const int fd = ::openat(folder.fd(), name.c_str(), O_PATH | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT && options.create) return outcome_of(write_new(folder, name, body, options, how));
    if (fd < 0) return failure(stage::open, errno);
    descriptor target(fd);
    auto real = real_path_of(target.get());
    if (!real) return write_failure{stage::open, std::string(fs_texts::real_path_unknown)};
    return link_to_follow{std::move(*real)};
}

}  // namespace

write_outcome write_whole_file(const target_folder& folder, const std::string& name, const body_source& body,
                               const write_options& options, temporaries how, at_link links) {
    // The system would read the name only up to the NUL: another file than the one checked.
    if (name.find('\0') != std::string::npos) return write_failure{stage::open, std::string(fs_texts::nul_in_name)};
    if (name.empty()) return failure(stage::open, EISDIR);
    // Put in place only where nothing is: the entry there stays whatever it is. Seen there already,
    // the answer comes before the body is read; the placing itself decides in the end.
    if (options.create_new) {
        struct stat present {};
        if (::fstatat(folder.fd(), name.c_str(), &present, AT_SYMLINK_NOFOLLOW) == 0)
            return failure(stage::open, EEXIST);
        return outcome_of(write_new(folder, name, body, options, how));
    }

    // Without O_NONBLOCK a pipe with no reader would hold the open for ever.
    const int access = options.truncate || options.append ? O_WRONLY : O_RDWR;  // the old start is copied
    const int fd = ::openat(folder.fd(), name.c_str(),
                            access | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC | (options.append ? O_APPEND : 0));
    if (fd < 0) {
        const int code = errno;
        if (code == ENOENT && options.create) return outcome_of(write_new(folder, name, body, options, how));
        if (code == ELOOP) return at_a_link(folder, name, body, options, how, links);
        if (code == ENXIO) return not_regular();  // a pipe without a reader, a socket
        return failure(stage::open, code);
    }
    descriptor file(fd);
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) return failure(stage::open, errno);
    if (!S_ISREG(status.st_mode)) return not_regular();
    if (::fcntl(file.get(), F_SETFL, options.append ? O_APPEND : 0) != 0) return failure(stage::open, errno);
    if (options.append) return outcome_of(append_in_place(file, body));
    return outcome_of(replace(folder, name, file, status, body, options, how));
}

}  // namespace hearth
