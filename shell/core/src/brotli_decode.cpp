/*
 * Decompresses a whole Brotli stream held in memory. It feeds the stream to the library's
 * streaming decoder one chunk at a time and collects the output in chunk-sized steps. Any decoder
 * error, or a stream that ends early, gives no value.
 */
#include "hearth/brotli_decode.hpp"

#include <algorithm>
#include <array>
#include <memory>

#include <brotli/decode.h>

namespace hearth {
namespace {

struct decoder_deleter {
    void operator()(BrotliDecoderState* state) const { BrotliDecoderDestroyInstance(state); }
};
using decoder_handle = std::unique_ptr<BrotliDecoderState, decoder_deleter>;

}  // namespace

std::optional<std::vector<std::uint8_t>> decode_brotli_stream(std::span<const std::uint8_t> stream) {
    decoder_handle decoder(BrotliDecoderCreateInstance(nullptr, nullptr, nullptr));
    if (!decoder) return std::nullopt;

    std::vector<std::uint8_t> decoded;
    // The compressed size is only a first guess; the vector grows as output arrives.
    decoded.reserve(stream.size());
    std::array<std::uint8_t, brotli_chunk_size> output_chunk;

    std::size_t fed = 0;
    std::size_t available_in = 0;
    const std::uint8_t* next_in = stream.data();
    // New input is taken only once the decoder has used up the last piece, since it may stop
    // midway to ask for more output space.
    for (;;) {
        if (available_in == 0) {
            available_in = std::min(brotli_chunk_size, stream.size() - fed);
            next_in = stream.data() + fed;
            fed += available_in;
        }
        std::size_t available_out = output_chunk.size();
        std::uint8_t* next_out = output_chunk.data();
        const BrotliDecoderResult step =
            BrotliDecoderDecompressStream(decoder.get(), &available_in, &next_in, &available_out, &next_out, nullptr);
        decoded.insert(decoded.end(), output_chunk.data(), next_out);

        switch (step) {
            // Bytes after the end of the compressed stream are not examined.
            case BROTLI_DECODER_RESULT_SUCCESS: return decoded;
            case BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT: break;
            case BROTLI_DECODER_RESULT_NEEDS_MORE_INPUT:
                if (available_in == 0 && fed == stream.size()) return std::nullopt;  // cut short
                break;
            case BROTLI_DECODER_RESULT_ERROR:
            default: return std::nullopt;
        }
    }
}

}  // namespace hearth
