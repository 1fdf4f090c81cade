/*
 * Compresses a whole buffer in one call at the highest quality into a buffer sized by the
 * encoder's worst-case bound, then trims it to the written length.
 */
#include "brotli_compress.hpp"

#include <stdexcept>

#include <brotli/encode.h>

namespace orvanta::embed {

std::vector<std::uint8_t> brotli_compress(std::span<const std::uint8_t> bytes) {
    std::size_t size = BrotliEncoderMaxCompressedSize(bytes.size());
    if (size == 0) size = bytes.size() + 1024;  // no bound is known for very large inputs
    std::vector<std::uint8_t> stream(size);
    if (!BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, bytes.size(),
                               bytes.data(), &size, stream.data()))
        throw std::runtime_error("Brotli compression failed");
    // size now holds the number of bytes actually written.
    stream.resize(size);
    return stream;
}

}  // namespace orvanta::embed
