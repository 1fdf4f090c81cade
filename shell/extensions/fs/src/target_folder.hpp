// The folder a write lands in, opened once, so the scope check and the write see the same folder
// even when a link on the way changes meanwhile.
#pragma once

#include <optional>
#include <string>
#include <variant>

namespace hearth {

class target_folder {
public:
    target_folder(int fd, std::string real_path) : fd_(fd), real_path_(std::move(real_path)) {}
    target_folder(target_folder&& other) noexcept;
    target_folder& operator=(target_folder&&) = delete;
    ~target_folder();

    int fd() const { return fd_; }
    // The folder's own path, every link on the way resolved.
    const std::string& real_path() const { return real_path_; }

private:
    int fd_ = -1;
    std::string real_path_;
};

// Where the descriptor really is, every link on the way resolved, as the kernel records it; none
// when that cannot be read (no /proc): the name is then never trusted instead.
std::optional<std::string> real_path_of(int fd);

// The folder part of an absolute path, followed through links; the system's error number when it
// cannot be opened as a folder.
std::variant<target_folder, int> open_target_folder(const std::string& folder);

// "/a/b/c" -> {"/a/b", "c"}; "/c" -> {"/", "c"}; "/" -> {"/", ""}.
std::pair<std::string, std::string> split_last_step(const std::string& absolute);

}  // namespace hearth
