// SipHash with a 128-bit result: the hash of the page-file table, shared by the build tool and the lookup.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace hearth {

struct sip_key {
    std::uint64_t k0 = 0;
    std::uint64_t k1 = 0;
};

struct sip_rounds {
    int compression = 1;
    int finalization = 3;
};

// The two 64-bit halves of the result, in the order they are produced.
struct siphash128 {
    std::uint64_t first = 0;
    std::uint64_t second = 0;

    friend bool operator==(const siphash128&, const siphash128&) = default;
};

inline constexpr sip_rounds siphash_1_3{1, 3};
inline constexpr sip_rounds siphash_2_4{2, 4};

siphash128 siphash_128(sip_key key, std::span<const std::uint8_t> message, sip_rounds rounds = siphash_1_3) noexcept;

siphash128 siphash_128(sip_key key, std::string_view message, sip_rounds rounds = siphash_1_3) noexcept;

}  // namespace hearth
