// A small page-file set for the asset server: each file Brotli-compressed, placed by the perfect hash.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "hearth/embedded_assets.hpp"

namespace orvanta::fuzz {

struct fixture_file {
    std::string path;
    std::string content;
};

const std::vector<fixture_file>& fixture_files();

// Built once; the record refers to data that lives as long as the process.
const hearth::embedded_assets& fixture_assets();

}  // namespace orvanta::fuzz
