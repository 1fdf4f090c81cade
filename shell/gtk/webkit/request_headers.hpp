// What the bridge reads from a request's address and headers before the shell sees the call; no
// GTK here, so the readers are tested and fuzzed on their own.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace hearth::gtk {

// The path of an address, still percent-encoded, without query and fragment; "/" when it has
// none, empty when the address has no "://".
std::string_view path_of(std::string_view uri);

// What the request says of its body's length: our entry point's header when it is a plain
// decimal number, else a positive Content-Length (`content_length`, 0 or less for none).
std::optional<std::uint64_t> announced_length(std::optional<std::string_view> body_length_header,
                                              std::int64_t content_length);

// The header names in lower case; a name given twice keeps both values, joined by ", ".
class lower_case_headers {
public:
    void add(std::string_view name, std::string_view value);
    std::map<std::string, std::string> take() { return std::move(table_); }

private:
    std::map<std::string, std::string> table_;
};

// "Application/JSON; charset=utf-8" -> "application/json".
std::string media_type(std::string_view content_type);

}  // namespace hearth::gtk
