/*
 * Reads plain values out of request addresses and headers: the path of a URI, the body length a
 * request announces, a header table with lower-case names, and a media type. The functions share
 * no state, and lower_case_headers gathers names through add() and gives up its table with take().
 */
#include "request_headers.hpp"

#include <charconv>

namespace hearth::gtk {
namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    for (auto& c : out) {
        // Only ASCII letters change; all other bytes are kept as they are.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

}  // namespace

std::string_view path_of(std::string_view uri) {
    const auto scheme_end = uri.find("://");
    if (scheme_end == std::string_view::npos) return {};
    const auto path_start = uri.find('/', scheme_end + 3);
    if (path_start == std::string_view::npos) return "/";
    const auto path_end = uri.find_first_of("?#", path_start);
    return uri.substr(path_start, path_end == std::string_view::npos ? std::string_view::npos : path_end - path_start);
}

std::optional<std::uint64_t> announced_length(std::optional<std::string_view> body_length_header,
                                              std::int64_t content_length) {
    if (body_length_header) {
        const std::string_view text = *body_length_header;
        std::uint64_t value = 0;
        const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
        // A sign, spaces, trailing text or a number too big for 64 bits fails here and falls back
        // to the Content-Length.
        if (failure == std::errc{} && end == text.data() + text.size()) return value;
    }
    return content_length > 0 ? std::optional<std::uint64_t>(content_length) : std::nullopt;
}

void lower_case_headers::add(std::string_view name, std::string_view value) {
    auto& slot = table_[lower(name)];
    // "Accept: a" followed by "ACCEPT: b" leaves "accept" mapped to "a, b".
    slot = slot.empty() ? std::string(value) : slot + ", " + std::string(value);
}

std::string media_type(std::string_view content_type) { return lower(content_type.substr(0, content_type.find(';'))); }

}  // namespace hearth::gtk
