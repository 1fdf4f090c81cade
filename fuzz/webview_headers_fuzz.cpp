// The web-view side's readers of a bridge request: the path of its address, the announced body
// length and the header table. Input:
//   <address>\n<"=" + hearth-body-length value, or anything else for none>\n<Content-Length>\n<name: value lines>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_check.hpp"
#include "fuzz_input.hpp"
#include "request_headers.hpp"

namespace {

using orvanta::fuzz::expect;

// Only ASCII A to Z count; other bytes, non-ASCII ones included, do not.
bool has_upper_case(std::string_view text) {
    for (char c : text) {
        if (c >= 'A' && c <= 'Z') return true;
    }
    return false;
}

// A plain decimal number that fits 64 bits, read the long way.
std::optional<std::uint64_t> decimal(std::string_view text) {
    // An empty text is no number here, not zero.
    if (text.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Stops before value * 10 + digit overflows: for "18446744073709551616" the bound for the
        // last digit 6 is 1844674407370955160, below the value 1844674407370955161 read so far, so
        // nullopt comes back.
        if (value > (UINT64_MAX - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

// A path from an address with a scheme must start with "/", lack "?" and "#", lie within the
// address's own bytes, and follow the host directly, with no "/" between "://" and it.
void check_path(std::string_view uri) {
    const std::string_view path = hearth::gtk::path_of(uri);
    const auto scheme_end = uri.find("://");
    if (scheme_end == std::string_view::npos) return expect(path.empty(), "a path from an address without a scheme");
    expect(!path.empty() && path.front() == '/', "a path that does not start with a separator", std::string(path));
    expect(path.find_first_of("?#") == std::string_view::npos, "a path that keeps its query or fragment",
           std::string(path));
    if (path == "/" && uri.find('/', scheme_end + 3) == std::string_view::npos) return;
    expect(path.data() >= uri.data() && path.data() + path.size() <= uri.data() + uri.size(),
           "a path that is not part of the address", std::string(path));
    const std::string_view host(uri.data() + scheme_end + 3,
                                static_cast<std::size_t>(path.data() - uri.data()) - scheme_end - 3);
    expect(host.find('/') == std::string_view::npos, "a path that starts inside another one", std::string(uri));
}

void check_length(std::optional<std::string_view> body_length, std::int64_t content_length) {
    const auto got = hearth::gtk::announced_length(body_length, content_length);
    std::optional<std::uint64_t> expected = body_length ? decimal(*body_length) : std::nullopt;
    // Precedence: a body-length value that reads as a decimal wins, else a positive
    // Content-Length, else none; e.g. "=12" with 40 expects 12, "=x" with 40 expects 40, and no
    // "=" with 0 expects nothing.
    if (!expected && content_length > 0) expected = static_cast<std::uint64_t>(content_length);
    expect(got == expected, "the announced length is not the one the headers give");
}

void check_headers(const std::vector<std::pair<std::string_view, std::string_view>>& given) {
    hearth::gtk::lower_case_headers headers;
    for (const auto& [name, value] : given) headers.add(name, value);
    const auto table = headers.take();
    // Names differing only in case fall into one entry, so the table may be shorter than the
    // input.
    expect(table.size() <= given.size(), "more headers than were given");
    for (const auto& [name, value] : table) expect(!has_upper_case(name), "a header name in upper case", name);
    for (const auto& [name, value] : given) {
        std::string lowered(name);
        for (auto& c : lowered) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        const auto found = table.find(lowered);
        expect(found != table.end(), "a header went missing", lowered);
        // Only containment is required, as an entry may carry more than this one given value.
        expect(found->second.find(value) != std::string::npos, "a header's value went missing", lowered);
        if (lowered != "content-type") continue;
        const std::string type = hearth::gtk::media_type(value);
        expect(type.find(';') == std::string::npos && !has_upper_case(type), "a media type with parameters or capitals",
               type);
        expect(type.size() <= value.size(), "a media type longer than its header", type);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    orvanta::fuzz::line_reader input(data, size);
    const std::string_view uri = input.next_line();
    const std::string_view body_length_line = input.next_line();
    // Copied so strtoll gets a NUL-terminated text; the other lines stay views into the fuzz data.
    const std::string content_length_text(input.next_line());
    std::vector<std::pair<std::string_view, std::string_view>> headers;
    // Ends only when a line is empty and nothing remains, so blank lines inside the header block
    // are passed over.
    for (std::string_view line = input.next_line(); !line.empty() || !input.rest().empty(); line = input.next_line()) {
        const auto colon = line.find(": ");
        if (colon != std::string_view::npos) headers.emplace_back(line.substr(0, colon), line.substr(colon + 2));
    }
    check_path(uri);
    // strtoll yields 0 for text that is not a number, so such a Content-Length means none.
    check_length(body_length_line.starts_with('=') ? std::optional(body_length_line.substr(1)) : std::nullopt,
                 std::strtoll(content_length_text.c_str(), nullptr, 10));
    check_headers(headers);
    return 0;
}
