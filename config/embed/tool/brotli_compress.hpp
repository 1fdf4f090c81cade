// One complete Brotli stream of a file's bytes.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace orvanta::embed {

std::vector<std::uint8_t> brotli_compress(std::span<const std::uint8_t> bytes);

}  // namespace orvanta::embed
