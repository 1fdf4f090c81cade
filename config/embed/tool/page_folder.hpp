// The files of a page's build output folder, under the absolute paths the page asks for.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "hearth/result.hpp"

namespace orvanta::embed {

struct page_file {
    std::string path;  // "/" + the path inside the folder, "/" between folders
    std::vector<std::uint8_t> bytes;
};

// Every regular file below `folder`, sorted by path.
hearth::result<std::vector<page_file>> read_page_folder(const std::filesystem::path& folder);

}  // namespace orvanta::embed
