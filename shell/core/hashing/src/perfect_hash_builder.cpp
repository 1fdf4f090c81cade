/*
 * Builds a perfect-hash layout. Each key's hash picks a bucket of about five keys, and buckets are
 * placed largest first. Each bucket gets the first displacement pair that sends all its keys to
 * free, distinct slots. If any bucket fails, the layout is dropped and the next hash key of a
 * fixed sequence is tried, up to 1000 times. There are as many slots as keys, and the slot formula
 * is the one perfect_hash_map uses for lookup.
 */
#include "hearth/perfect_hash_builder.hpp"

#include <algorithm>
#include <optional>
#include <set>

namespace hearth {
namespace {

constexpr std::size_t keys_per_bucket = 5;
constexpr int hash_key_attempts = 1000;
constexpr std::size_t free_slot = static_cast<std::size_t>(-1);

// splitmix64: a fixed sequence of candidate hash keys, so that builds are reproducible.
std::uint64_t next_candidate_key(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// Places every key of one bucket with one displacement pair, or reports that none fits.
bool place_bucket(const std::vector<std::size_t>& bucket, const std::vector<perfect_hash_parts>& parts,
                  std::vector<std::size_t>& slot_keys, hash_displacement& chosen) {
    const std::size_t slot_count = slot_keys.size();
    std::vector<std::size_t> slots(bucket.size());
    // Pairs are tried with d1 outermost, so the first fitting pair has the smallest d1 and then
    // the smallest d2, which keeps the search deterministic.
    for (std::uint32_t d1 = 0; d1 < slot_count; ++d1) {
        for (std::uint32_t d2 = 0; d2 < slot_count; ++d2) {
            const hash_displacement candidate{d1, d2};
            bool fits = true;
            for (std::size_t i = 0; i < bucket.size() && fits; ++i) {
                slots[i] = perfect_hash_slot(parts[bucket[i]], candidate, slot_count);
                // A key fits only if its slot is free in the table and not taken by an earlier key
                // of the same bucket, because slots are written only after the whole bucket fits.
                fits = slot_keys[slots[i]] == free_slot &&
                       std::find(slots.begin(), slots.begin() + i, slots[i]) == slots.begin() + i;
            }
            if (!fits) continue;
            for (std::size_t i = 0; i < bucket.size(); ++i) slot_keys[slots[i]] = bucket[i];
            chosen = candidate;
            return true;
        }
    }
    return false;
}

std::optional<perfect_hash_layout> try_hash_key(std::span<const std::string> keys, std::uint64_t hash_key) {
    // Ceiling division: 12 keys make 3 buckets and 10 keys make 2.
    const std::size_t bucket_count = (keys.size() + keys_per_bucket - 1) / keys_per_bucket;
    std::vector<perfect_hash_parts> parts;
    std::vector<std::vector<std::size_t>> buckets(bucket_count);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        parts.push_back(perfect_hash_parts_of(keys[i], hash_key));
        buckets[parts.back().g % bucket_count].push_back(i);
    }

    std::vector<std::size_t> bucket_order(bucket_count);
    for (std::size_t b = 0; b < bucket_count; ++b) bucket_order[b] = b;
    // Larger buckets go first, while most slots are still free. stable_sort keeps equal-size
    // buckets in index order, so the same keys always give the same layout.
    std::stable_sort(bucket_order.begin(), bucket_order.end(),
                     [&](std::size_t a, std::size_t b) { return buckets[a].size() > buckets[b].size(); });

    perfect_hash_layout layout{hash_key, std::vector<hash_displacement>(bucket_count),
                               std::vector<std::size_t>(keys.size(), free_slot)};
    for (std::size_t b : bucket_order)
        if (!place_bucket(buckets[b], parts, layout.slot_keys, layout.displacements[b])) return std::nullopt;
    return layout;
}

}  // namespace

result<perfect_hash_layout> build_perfect_hash(std::span<const std::string> keys) {
    // No keys give an empty layout, and perfect_hash_map::find answers that with null.
    if (keys.empty()) return perfect_hash_layout{};
    if (std::set<std::string_view>(keys.begin(), keys.end()).size() != keys.size())
        return error{"the keys of a perfect-hash table must be distinct"};

    std::uint64_t sequence = 0;
    for (int attempt = 0; attempt < hash_key_attempts; ++attempt) {
        if (auto layout = try_hash_key(keys, next_candidate_key(sequence))) return std::move(*layout);
    }
    return error{"no perfect-hash layout found for these keys"};
}

}  // namespace hearth
