// Decoding one stored Brotli stream, fed and drained in fixed-size chunks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace hearth {

inline constexpr std::size_t brotli_chunk_size = 4096;

// The decoded bytes, or nothing when the stream is damaged or ends before its last block.
std::optional<std::vector<std::uint8_t>> decode_brotli_stream(std::span<const std::uint8_t> stream);

}  // namespace hearth
