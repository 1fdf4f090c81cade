/*
 * Answers the page's requests for bundled files. The request path is decoded and then tried four
 * ways: as the file itself, with .html appended, as a folder's index.html, and finally as the
 * entry page. The first key the provider holds is served. HTML bodies are made valid UTF-8 and
 * carry the configured content security policy, and a miss on all four candidates gives a
 * plain-text error answer.
 */
#include "hearth/asset_server.hpp"

#include <array>
#include <optional>

#include "hearth/content_type.hpp"
#include "hearth/percent_decode.hpp"
#include "hearth/utf8_text.hpp"

namespace hearth {
namespace {

constexpr std::string_view entry_page = "index.html";
constexpr std::string_view not_found_prefix = "asset not found: ";
constexpr std::string_view content_type_header = "Content-Type";
constexpr std::string_view allow_origin_header = "Access-Control-Allow-Origin";
constexpr std::string_view csp_header = "Content-Security-Policy";
constexpr std::string_view not_found_type = "text/plain";

// Steps 1 to 4: the request path as the fallbacks and the not-found answer name it.
std::string requested_path(std::string_view request_path) {
    // Only one trailing slash and one leading slash are dropped: "/docs/" becomes "docs", while ""
    // and "/" both become the entry page.
    if (request_path.ends_with('/')) request_path.remove_suffix(1);
    std::string path = utf8_with_replacement(percent_decode(request_path));
    if (path.empty()) return std::string(entry_page);
    if (path.front() == '/') path.erase(0, 1);
    return path;
}

// "/" + the segments joined by "/"; "\" separates too; empty and "." segments are left out.
std::string asset_key(std::string_view path) {
    // Example: "a//./b\c" gives "/a/b/c", and ".." segments are kept as they are. Looping while
    // start <= size visits the empty tail after a final separator, and an empty path ends with the
    // key "/".
    std::string key;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view segment = path.substr(start, end - start);
        if (!segment.empty() && segment != ".") key.append("/").append(segment);
        start = end + 1;
    }
    return key.empty() ? std::string("/") : key;
}

std::array<std::string, 4> candidate_paths(const std::string& path) {
    // The entry page comes last, so any path the provider lacks is answered with index.html
    // whenever that file exists.
    return {path, path + ".html", path + "/index.html", std::string(entry_page)};
}

std::vector<std::uint8_t> as_bytes(std::string_view text) { return {text.begin(), text.end()}; }

asset_response found_answer(std::string_view key, std::vector<std::uint8_t> bytes, std::string_view path,
                            const app_config& config) {
    asset_response answer;
    // The type is judged from the requested path and the bytes, not from the candidate that was
    // actually found.
    answer.headers.emplace(content_type_header, content_type_of(path, bytes));
    answer.headers.emplace(allow_origin_header, app_origin);
    if (key.ends_with(".html")) {
        bytes = as_bytes(
            utf8_with_replacement(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
        if (config.content_security_policy) answer.headers.emplace(csp_header, *config.content_security_policy);
    }
    answer.body = std::move(bytes);
    return answer;
}

// Reached only when even the entry page is missing from the provider.
asset_response not_found_answer(std::string_view path) {
    asset_response answer;
    answer.status = 500;
    answer.headers.emplace(content_type_header, not_found_type);
    answer.headers.emplace(allow_origin_header, app_origin);
    answer.body = as_bytes(std::string(not_found_prefix) + std::string(path));
    return answer;
}

}  // namespace

asset_response serve_asset(const asset_provider& assets, std::string_view request_path, const app_config& config) {
    const std::string path = requested_path(request_path);
    for (const std::string& candidate : candidate_paths(path)) {
        const std::string key = asset_key(candidate);
        if (std::optional<std::vector<std::uint8_t>> bytes = assets.get_asset(key))
            return found_answer(key, std::move(*bytes), path, config);
    }
    return not_found_answer(path);
}

}  // namespace hearth
