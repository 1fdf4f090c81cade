/*
 * Computes SipHash with a 128-bit result and a chosen number of compression and finalization
 * rounds. The message is absorbed as little-endian 64-bit words, with a last word that holds the
 * remaining bytes and the length. After finalization the state is folded into the first half, then
 * changed and finalized again for the second half. The string overload hashes the same bytes.
 */
#include "hearth/siphash.hpp"

#include <bit>

namespace hearth {
namespace {

struct sip_state {
    std::uint64_t v0, v1, v2, v3;

    void round() noexcept {
        v0 += v1;
        v1 = std::rotl(v1, 13);
        v1 ^= v0;
        v0 = std::rotl(v0, 32);
        v2 += v3;
        v3 = std::rotl(v3, 16);
        v3 ^= v2;
        v0 += v3;
        v3 = std::rotl(v3, 21);
        v3 ^= v0;
        v2 += v1;
        v1 = std::rotl(v1, 17);
        v1 ^= v2;
        v2 = std::rotl(v2, 32);
    }

    void rounds(int count) noexcept {
        for (int i = 0; i < count; ++i) round();
    }

    void absorb(std::uint64_t word, int compression_rounds) noexcept {
        v3 ^= word;
        rounds(compression_rounds);
        v0 ^= word;
    }

    std::uint64_t folded() const noexcept { return v0 ^ v1 ^ v2 ^ v3; }
};

std::uint64_t read_little_endian(const std::uint8_t* bytes, std::size_t count) noexcept {
    std::uint64_t word = 0;
    // Byte i goes to bits 8i to 8i+7, so the result does not depend on the host's byte order, and
    // a count of 0 gives 0.
    for (std::size_t i = 0; i < count; ++i) word |= std::uint64_t{bytes[i]} << (8 * i);
    return word;
}

}  // namespace

siphash128 siphash_128(sip_key key, std::span<const std::uint8_t> message, sip_rounds rounds) noexcept {
    sip_state state{
        key.k0 ^ 0x736f6d6570736575ULL,
        key.k1 ^ 0x646f72616e646f6dULL ^ 0xee,
        key.k0 ^ 0x6c7967656e657261ULL,
        key.k1 ^ 0x7465646279746573ULL,
    };

    const std::size_t whole_words = message.size() / 8;
    for (std::size_t i = 0; i < whole_words; ++i)
        state.absorb(read_little_endian(message.data() + 8 * i, 8), rounds.compression);

    const std::size_t tail = message.size() % 8;
    // Only the low byte of the length is kept. A 3-byte message gives 3 in the top byte with its
    // three bytes below, and an empty message absorbs a word of 0.
    const std::uint64_t last =
        (std::uint64_t{message.size() & 0xff} << 56) | read_little_endian(message.data() + 8 * whole_words, tail);
    state.absorb(last, rounds.compression);

    state.v2 ^= 0xee;
    state.rounds(rounds.finalization);
    siphash128 result;
    result.first = state.folded();

    state.v1 ^= 0xdd;
    state.rounds(rounds.finalization);
    result.second = state.folded();
    return result;
}

siphash128 siphash_128(sip_key key, std::string_view message, sip_rounds rounds) noexcept {
    return siphash_128(key, std::span(reinterpret_cast<const std::uint8_t*>(message.data()), message.size()), rounds);
}

}  // namespace hearth
