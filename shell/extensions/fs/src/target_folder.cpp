/*
 * Opens the folder a write lands in and records where it really is, read back from the descriptor
 * through /proc. Later checks thus use the kernel's path for the very folder that is written into.
 * target_folder owns the descriptor and closes it when destroyed; a move leaves -1 behind, so only
 * one object closes it.
 */
#include "target_folder.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <vector>

namespace hearth {

std::optional<std::string> real_path_of(int fd) {
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    std::vector<char> buffer(PATH_MAX + 1);
    // readlink writes no terminating NUL and silently cuts long targets, so a length that reaches
    // the buffer size is refused as possibly cut.
    const ssize_t length = ::readlink(link.c_str(), buffer.data(), buffer.size());
    // A path outside our root reads "(unreachable)/...": not known either.
    if (length <= 0 || static_cast<std::size_t>(length) >= buffer.size() || buffer[0] != '/') return std::nullopt;
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

target_folder::target_folder(target_folder&& other) noexcept : fd_(other.fd_), real_path_(std::move(other.real_path_)) {
    other.fd_ = -1;
}

target_folder::~target_folder() {
    if (fd_ >= 0) ::close(fd_);
}

std::variant<target_folder, int> open_target_folder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    auto real = real_path_of(fd);
    if (!real) {
        ::close(fd);
        // A folder whose real place cannot be read is reported as missing.
        return ENOENT;
    }
    return target_folder(fd, std::move(*real));
}

std::pair<std::string, std::string> split_last_step(const std::string& absolute) {
    const auto slash = absolute.rfind('/');
    // Only reached for a path without a slash; absolute paths always take the next line.
    if (slash == std::string::npos) return {".", absolute};
    return {slash == 0 ? "/" : absolute.substr(0, slash), absolute.substr(slash + 1)};
}

}  // namespace hearth
