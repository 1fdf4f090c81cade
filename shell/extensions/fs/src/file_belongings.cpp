/*
 * Carries a file's owner and extended attributes over to another open descriptor, so a replacement
 * keeps what the old file had. Listing names and reading a value both ask for the size first and
 * then fetch, asking again when the data grew in between (ERANGE). keep_owner and
 * keep_extended_attributes answer false on any failure they cannot pass over, so the caller can
 * choose another way to write.
 */
#include "file_belongings.hpp"

#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hearth {
namespace {

// The names, NUL-separated as the system lists them; empty where the file system keeps none.
std::optional<std::vector<char>> attribute_names(int fd) {
    // A file system that keeps no extended attributes (ENOTSUP) counts as having none, not as a
    // failure.
    for (;;) {
        const ssize_t size = ::flistxattr(fd, nullptr, 0);
        if (size < 0) {
            if (errno == ENOTSUP) return std::vector<char>{};
            return std::nullopt;
        }
        std::vector<char> names(static_cast<std::size_t>(size));
        const ssize_t got = ::flistxattr(fd, names.data(), names.size());
        if (got >= 0) return names.resize(static_cast<std::size_t>(got)), names;
        if (errno != ERANGE) return std::nullopt;  // grew meanwhile: ask again
    }
}

std::optional<std::string> attribute(int fd, const char* name) {
    for (;;) {
        const ssize_t size = ::fgetxattr(fd, name, nullptr, 0);
        if (size < 0) return std::nullopt;
        std::string value(static_cast<std::size_t>(size), '\0');
        const ssize_t got = ::fgetxattr(fd, name, value.data(), value.size());
        if (got >= 0) return value.resize(static_cast<std::size_t>(got)), value;
        if (errno != ERANGE) return std::nullopt;
    }
}

}  // namespace

bool keep_owner(const struct stat& of, int to) {
    struct stat now {};
    if (::fstat(to, &now) != 0) return false;
    // When both ids already match no fchown is made, so only a real change of owner or group can
    // fail.
    if (now.st_uid == of.st_uid && now.st_gid == of.st_gid) return true;
    return ::fchown(to, of.st_uid, of.st_gid) == 0;
}

bool keep_extended_attributes(int from, int to) {
    const auto names = attribute_names(from);
    if (!names) return false;
    for (std::size_t at = 0; at < names->size();) {
        const char* name = names->data() + at;
        at += std::string_view(name).size() + 1;
        const auto value = attribute(from, name);
        if (!value) {
            // errno here comes from the fgetxattr that failed inside attribute.
            if (errno == ENODATA) continue;  // removed meanwhile
            return false;
        }
        // A label the system gives every new file (an SELinux context) may already be the same.
        if (attribute(to, name) == value) continue;
        if (::fsetxattr(to, name, value->data(), value->size(), 0) != 0) return false;
    }
    return true;
}

}  // namespace hearth
