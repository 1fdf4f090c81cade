// The address that opens the folder holding a file.
#pragma once

#include <string>
#include <string_view>

#include "hearth/result.hpp"

namespace hearth {

// "/home/ada/a b.png" -> "file:///home/ada" with each byte outside the unreserved set %-encoded.
// The path must be absolute and must not climb with "..".
result<std::string> containing_folder_address(std::string_view path);

}  // namespace hearth
