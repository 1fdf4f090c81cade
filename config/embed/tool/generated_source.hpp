// The C++ source that holds the page-file table as constant data.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hearth/perfect_hash.hpp"

namespace orvanta::embed {

struct stored_file {
    std::string path;
    std::vector<std::uint8_t> stream;  // the Brotli stream
};

struct page_table {
    std::uint64_t hash_key = 0;
    std::vector<hearth::hash_displacement> displacements;
    std::vector<stored_file> slots;  // in table order
    std::optional<std::string> csp_script_hash;
};

// A translation unit defining `orvanta::page_files()` (declared in "orvanta/page_files.hpp").
std::string generated_source(const page_table& table);

// `bytes` as the body of a C++ string literal: printable ASCII as it is, every other byte as a
// three-digit octal escape.
std::string string_literal_body(std::string_view bytes);

}  // namespace orvanta::embed
