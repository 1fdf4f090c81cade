/*
 * Turns an absolute file path into the file: address of the folder that holds it.
 */
#include "reveal_address.hpp"

#include "hearth/path_steps.hpp"
#include "hearth/percent_encode.hpp"
#include "opener_texts.hpp"

namespace hearth {
result<std::string> containing_folder_address(std::string_view path) {
    // Checked before trimming, so "relative/a.png" and "/home/../etc/a" are both refused with the
    // same text.
    if (!path.starts_with('/') || has_parent_step(path)) return error{opener_texts::not_absolute_path(path)};
    std::string_view trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.remove_suffix(1);
    const auto slash = trimmed.rfind('/');
    // "/home/x/folder/" trims to "/home/x/folder" and its last slash at index 7 gives "/home/x";
    // in "/a.png", or in "/" alone, the slash is at 0, giving the root "/".
    const auto folder = slash == 0 ? std::string_view("/") : trimmed.substr(0, slash);
    return "file://" + percent_encode(folder, "/");
}

}  // namespace hearth
