/*
 * Turns a page's header text into a checked path and makes paths absolute. path_from_header
 * percent-decodes the text once. A file URL whose host is empty or "localhost" then loses its
 * scheme, host, query and fragment and is decoded a second time. The result must be UTF-8.
 * absolute_normal_path joins a relative path to the working folder and rebuilds it from its steps,
 * dropping ".".
 */
#include "request_path.hpp"

#include <algorithm>
#include <cctype>
#include <vector>

#include "fs_texts.hpp"
#include "hearth/path_steps.hpp"
#include "hearth/percent_decode.hpp"
#include "hearth/utf8_text.hpp"

namespace hearth {
namespace {

constexpr std::string_view file_scheme = "file://";

}  // namespace

result<std::string> path_from_header(std::string_view header_text) {
    std::string path = percent_decode(header_text);
    if (path.size() >= file_scheme.size() &&
        std::equal(file_scheme.begin(), file_scheme.end(), path.begin(),
                   [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); })) {
        const std::string_view rest = std::string_view(path).substr(file_scheme.size());
        const auto slash = rest.find('/');
        const auto host = rest.substr(0, slash);
        if (slash == std::string_view::npos || !(host.empty() || host == "localhost")) {
            return error{"invalid file URL: " + path};
        }
        auto local = rest.substr(slash);
        local = local.substr(0, local.find_first_of("?#"));
        path = percent_decode(local);
    }
    if (!is_utf8(path)) return error{std::string(fs_texts::path_not_utf8)};
    return path;
}

std::string absolute_normal_path(std::string_view path, std::string_view working_folder) {
    std::string joined =
        path.starts_with('/') ? std::string(path) : std::string(working_folder) + "/" + std::string(path);
    std::string out;
    for (const auto step : path_steps(joined)) {
        if (step == ".") continue;
        out += '/';
        out += step;
    }
    // When no step remains, as for "/.", the result is the root.
    return out.empty() ? "/" : out;
}

}  // namespace hearth
