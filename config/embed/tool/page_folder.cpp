/*
 * Walks a folder recursively, reads every regular file whole in binary mode, and names each one by
 * its path relative to the folder, prefixed with a slash. The first unreadable file or listing
 * error aborts the walk with its message. The result is sorted by path, so the output does not
 * depend on directory order.
 */
#include "page_folder.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace orvanta::embed {
namespace {

hearth::result<std::vector<std::uint8_t>> read_file(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) return hearth::error{"cannot read " + file.string()};
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (stream.bad()) return hearth::error{"cannot read " + file.string()};
    return bytes;
}

}  // namespace

hearth::result<std::vector<page_file>> read_page_folder(const std::filesystem::path& folder) {
    std::error_code failure;
    if (!std::filesystem::is_directory(folder, failure)) return hearth::error{"not a folder: " + folder.string()};

    std::vector<page_file> files;
    std::filesystem::recursive_directory_iterator walk(folder, failure), end;
    // increment(failure) reports errors through the code rather than throwing; the loop stops at
    // the first error, which is then checked after the loop.
    for (; !failure && walk != end; walk.increment(failure)) {
        if (!walk->is_regular_file()) continue;
        auto bytes = read_file(walk->path());
        if (!bytes) return bytes.failure();
        const std::string inside = walk->path().lexically_relative(folder).generic_string();
        files.push_back({"/" + inside, std::move(bytes).value()});
    }
    if (failure) return hearth::error{"cannot list " + folder.string() + ": " + failure.message()};

    std::sort(files.begin(), files.end(), [](const page_file& a, const page_file& b) { return a.path < b.path; });
    return files;
}

}  // namespace orvanta::embed
