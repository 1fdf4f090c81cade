// Path arithmetic on text, with '/' as the separator; no file is touched.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hearth::path_text {

std::string normalize(std::string_view path);  // "." for an empty result
std::string join(const std::vector<std::string>& parts);
std::string resolve(const std::vector<std::string>& parts, std::string_view working_folder);
std::string dirname(std::string_view path);
std::string basename(std::string_view path, std::string_view strip_suffix = {});
std::string extname(std::string_view path);  // without the dot; empty when there is none
bool is_absolute(std::string_view path);

}  // namespace hearth::path_text
