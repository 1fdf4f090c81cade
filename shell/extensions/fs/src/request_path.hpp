// The path a page names: taken from its URI-encoded header text, checked and made absolute.
#pragma once

#include <string>
#include <string_view>

#include "hearth/path_steps.hpp"
#include "hearth/result.hpp"

namespace hearth {

// The header's text decoded, a file: URL ("file:///p", "file://localhost/p") turned into its path,
// then checked to be UTF-8. Errors: "path is not a valid UTF-8", or the URL's fault.
result<std::string> path_from_header(std::string_view header_text);

// Absolute (relative paths are taken from `working_folder`), with "." steps and repeated or
// trailing separators removed. The path must have no ".." step.
std::string absolute_normal_path(std::string_view path, std::string_view working_folder);

}  // namespace hearth
