// The `options` header of write_file: how the file is opened.
#pragma once

#include <optional>
#include <string_view>

#include "hearth/result.hpp"

namespace hearth {

struct write_options {
    bool append = false;
    bool create = true;
    bool create_new = false;
    bool truncate = true;          // the default is !append
    std::optional<unsigned> mode;  // permission bits of a new file
};

// JSON text such as {"append": true, "mode": 420}; an absent header or "null" gives the defaults.
result<write_options> read_write_options(std::optional<std::string_view> header_text);

}  // namespace hearth
