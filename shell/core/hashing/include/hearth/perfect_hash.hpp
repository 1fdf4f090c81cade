// A constant table found by a perfect hash of its keys: one hash and one comparison, no allocation.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "hearth/siphash.hpp"

namespace hearth {

struct hash_displacement {
    std::uint32_t d1 = 0;
    std::uint32_t d2 = 0;
};

// The three 32-bit parts of a key's hash that choose its displacement pair and its slot.
struct perfect_hash_parts {
    std::uint32_t g = 0;
    std::uint32_t f1 = 0;
    std::uint32_t f2 = 0;
};

inline perfect_hash_parts perfect_hash_parts_of(std::string_view key, std::uint64_t hash_key) noexcept {
    const siphash128 hash = siphash_128(sip_key{0, hash_key}, key, siphash_1_3);
    return {static_cast<std::uint32_t>(hash.first >> 32), static_cast<std::uint32_t>(hash.first),
            static_cast<std::uint32_t>(hash.second)};
}

inline std::size_t perfect_hash_slot(const perfect_hash_parts& parts, hash_displacement displacement,
                                     std::size_t entry_count) noexcept {
    const std::uint32_t mixed = displacement.d2 + parts.f1 * displacement.d1 + parts.f2;  // mod 2^32
    return mixed % entry_count;
}

// Entry is a record with a `path` member that is the entry's key.
template <class Entry>
struct perfect_hash_map {
    std::span<const hash_displacement> displacements;
    std::span<const Entry> entries;
    std::uint64_t hash_key = 0;

    const Entry* find(std::string_view key) const noexcept {
        if (displacements.empty() || entries.empty()) return nullptr;
        const perfect_hash_parts parts = perfect_hash_parts_of(key, hash_key);
        const hash_displacement displacement = displacements[parts.g % displacements.size()];
        const Entry& candidate = entries[perfect_hash_slot(parts, displacement, entries.size())];
        return std::string_view(candidate.path) == key ? &candidate : nullptr;
    }
};

}  // namespace hearth
