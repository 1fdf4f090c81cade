/*
 * Pure string operations on '/'-separated paths: normalize drops "." steps and folds ".." into the
 * step before it, join and resolve build one string from their parts and hand it to normalize, and
 * dirname, basename and extname cut a path apart after ignoring trailing separators.
 */
#include "path_text.hpp"

#include "hearth/path_steps.hpp"

namespace hearth::path_text {

namespace {

// Keeps a lone "/" intact so the root never shrinks to an empty string.
std::string_view without_trailing_separators(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    return path;
}

}  // namespace

bool is_absolute(std::string_view path) { return path.starts_with('/'); }

std::string normalize(std::string_view path) {
    const bool absolute = is_absolute(path);
    std::vector<std::string_view> kept;
    for (const std::string_view part : path_steps(path)) {
        if (part == ".") continue;
        const bool climbs = part == "..";
        // A ".." cancels the last kept step unless that step is itself ".."; at an absolute root
        // it is dropped, so steps a, .., .., b of an absolute path give "/b", while a relative
        // path keeps its leading ".." steps.
        if (climbs && !kept.empty() && kept.back() != "..") kept.pop_back();
        else if (!climbs || !absolute) kept.push_back(part);
    }
    std::string out = absolute ? "/" : "";
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (i) out += '/';
        out += kept[i];
    }
    return out.empty() ? "." : out;
}

std::string join(const std::vector<std::string>& parts) {
    std::string joined;
    for (const auto& part : parts) {
        if (part.empty()) continue;
        if (!joined.empty()) joined += '/';
        joined += part;
    }
    return normalize(joined);
}

std::string resolve(const std::vector<std::string>& parts, std::string_view working_folder) {
    std::string resolved(working_folder);
    for (const auto& part : parts) {
        if (part.empty()) continue;
        // An absolute part discards everything before it, working folder included.
        if (is_absolute(part)) resolved = part;
        else resolved.append("/").append(part);
    }
    return normalize(resolved);
}

std::string dirname(std::string_view path) {
    path = without_trailing_separators(path);
    auto slash = path.rfind('/');
    if (slash == std::string_view::npos) return ".";
    std::string_view parent = without_trailing_separators(path.substr(0, slash));
    return parent.empty() ? "/" : std::string(parent);
}

std::string basename(std::string_view path, std::string_view strip_suffix) {
    path = without_trailing_separators(path);
    if (path == "/") return "";
    std::string_view name = path.substr(path.rfind('/') + 1);
    // A name equal to the suffix is left whole, so basename(".txt", ".txt") is ".txt".
    if (!strip_suffix.empty() && name != strip_suffix && name.ends_with(strip_suffix))
        name.remove_suffix(strip_suffix.size());
    return std::string(name);
}

std::string extname(std::string_view path) {
    std::string name = basename(path);
    auto dot = name.rfind('.');
    // A leading dot marks a hidden name, not an extension, so ".bashrc" gives "".
    if (dot == std::string::npos || dot == 0) return "";
    return name.substr(dot + 1);
}

}  // namespace hearth::path_text
