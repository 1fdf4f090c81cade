// Finds a hash key and displacement pairs that give each of a set of keys a slot of its own.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "hearth/perfect_hash.hpp"
#include "hearth/result.hpp"

namespace hearth {

struct perfect_hash_layout {
    std::uint64_t hash_key = 0;
    std::vector<hash_displacement> displacements;
    // slot_keys[slot] is the index (into the given keys) of the key that lands on that slot.
    std::vector<std::size_t> slot_keys;
};

// Keys must be distinct. The search is deterministic: the same keys give the same layout.
result<perfect_hash_layout> build_perfect_hash(std::span<const std::string> keys);

}  // namespace hearth
