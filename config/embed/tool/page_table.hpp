// Turns a page folder's files into the stored table: compressed streams placed by the perfect hash.
#pragma once

#include <vector>

#include "generated_source.hpp"
#include "hearth/result.hpp"
#include "page_folder.hpp"

namespace orvanta::embed {

hearth::result<page_table> make_page_table(const std::vector<page_file>& files);

}  // namespace orvanta::embed
