/*
 * Checks the perfect hash. build_perfect_hash picks a hash key and a list of displacement pairs
 * for a key set, and perfect_hash_map uses them to find a key's slot. build lays the entries out
 * in the slot order the layout reports, and map wraps displacements, entries and key for lookups.
 * The tests cover lookups of every member, rejection of near misses, the empty table, the 32-bit
 * slot arithmetic, a larger set, duplicate keys and a repeatable search.
 */
#include "hearth/perfect_hash.hpp"

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hearth/perfect_hash_builder.hpp"

namespace {

struct keyed_entry {
    std::string path;
};

struct built_table {
    hearth::perfect_hash_layout layout;
    std::vector<keyed_entry> entries;

    hearth::perfect_hash_map<keyed_entry> map() const { return {layout.displacements, entries, layout.hash_key}; }
};

built_table build(const std::vector<std::string>& keys) {
    auto layout = hearth::build_perfect_hash(keys);
    // The failure message is read only when the build failed.
    EXPECT_TRUE(layout.ok()) << (layout.ok() ? "" : layout.failure().message);
    built_table table{layout.value(), {}};
    // slot_keys[i] is the index in keys of the key that owns slot i, so entries end up in slot
    // order.
    for (std::size_t key : table.layout.slot_keys) table.entries.push_back({keys[key]});
    return table;
}

const std::vector<std::string> page_paths = {
    // clang-format off
    "/logo.svg",        "/orvanta.svg",        "/index.html",
    "/demo/before.png", "/assets/index-DAdiZ0gw.js", "/assets/index-BtCEIv5-.css",
    "/demo/age60.png",  "/demo/age90.png",     "/demo/age30.png",
    // clang-format on
};

TEST(perfect_hash, gives_each_page_path_its_own_slot) {
    const built_table table = build(page_paths);
    // These counts, 2 pairs for 9 keys here and 60 for 300 keys below, both match one pair per
    // five keys rounded up.
    EXPECT_EQ(table.layout.displacements.size(), 2u);
    ASSERT_EQ(table.entries.size(), page_paths.size());

    // Collecting the entry pointers shows that no two keys share a slot.
    std::set<const keyed_entry*> found;
    for (const std::string& path : page_paths) {
        const keyed_entry* entry = table.map().find(path);
        ASSERT_NE(entry, nullptr) << path;
        EXPECT_EQ(entry->path, path);
        found.insert(entry);
    }
    EXPECT_EQ(found.size(), page_paths.size());
}

TEST(perfect_hash, refuses_every_other_key) {
    const built_table table = build(page_paths);
    // clang-format off
    const std::vector<std::string> others = {
        "",  "/", "index.html", "/Index.html", "/index.htm", "/index.html/", "/index.html ", "/demo/age30.PNG",
        "/demo//age30.png", "/assets/", "/demo/age31.png", std::string("/orvanta.svg\0", 13)};
    for (const std::string& other : others)
        EXPECT_EQ(table.map().find(other), nullptr) << '"' << other << '"';
    // clang-format on
}

TEST(perfect_hash, an_empty_table_finds_nothing) {
    // A default-constructed map has no displacements or entries and must still answer nullptr,
    // even for the empty key.
    const hearth::perfect_hash_map<keyed_entry> empty{};
    EXPECT_EQ(empty.find("/index.html"), nullptr);
    EXPECT_EQ(empty.find(""), nullptr);

    const auto layout = hearth::build_perfect_hash(std::vector<std::string>{});
    ASSERT_TRUE(layout.ok());
    EXPECT_TRUE(layout.value().displacements.empty());
}

TEST(perfect_hash, slot_is_the_displaced_hash_wrapped_at_32_bits) {
    // One pair with d1 large enough that f1 * d1 overflows 32 bits for nearly every key.
    const std::vector<hearth::hash_displacement> displacements = {{0xfffffffbu, 0x9e3779b9u}};
    const std::vector<keyed_entry> slots = {{"a"}, {"b"}, {"c"}, {"d"}, {"e"}, {"f"}, {"g"}};
    const std::uint64_t hash_key = 0x0123456789abcdefULL;
    // Recomputes the slot by hand. SipHash the path under key {0, hash_key}, take f1 and f2 as the
    // low 32 bits of each half, add the second displacement value, f1 times the first and f2, keep
    // 32 bits, and take the result modulo the slot count.
    for (const keyed_entry& candidate : slots) {
        const auto hash = hearth::siphash_128({0, hash_key}, candidate.path);
        const std::uint64_t f1 = hash.first & 0xffffffffu;
        const std::uint64_t f2 = hash.second & 0xffffffffu;
        // The sum is masked to its low 32 bits. For f1 = 2 the product alone is 0x1fffffff6, and
        // only its low part, 0xfffffff6, contributes.
        const std::uint64_t wrapped = (0x9e3779b9u + f1 * 0xfffffffbu + f2) & 0xffffffffu;
        const hearth::perfect_hash_map<keyed_entry> map{displacements, slots, hash_key};
        const keyed_entry* entry = map.find(candidate.path);
        // A key whose computed slot holds another entry must be refused, so presence must equal
        // whether that slot is the candidate's own.
        EXPECT_EQ(entry != nullptr, &slots[wrapped % slots.size()] == &candidate) << candidate.path;
        const auto parts = hearth::perfect_hash_parts_of(candidate.path, hash_key);
        // g is the high 32 bits of the first hash word.
        EXPECT_EQ(parts.g, hash.first >> 32);
        EXPECT_EQ(hearth::perfect_hash_slot(parts, displacements[0], slots.size()), wrapped % slots.size());
    }
}

TEST(perfect_hash, handles_larger_sets_and_refuses_duplicates) {
    std::vector<std::string> many;
    many.reserve(300);
    for (int i = 0; i < 300; ++i) many.push_back("/assets/chunk-" + std::to_string(i) + ".js");
    const built_table table = build(many);
    EXPECT_EQ(table.layout.displacements.size(), 60u);
    for (const std::string& path : many) {
        const keyed_entry* entry = table.map().find(path);
        ASSERT_NE(entry, nullptr) << path;
        EXPECT_EQ(entry->path, path);
    }

    // A repeated key cannot get a slot of its own, so building fails.
    const auto duplicate = hearth::build_perfect_hash(std::vector<std::string>{"/a", "/b", "/a"});
    EXPECT_FALSE(duplicate.ok());
}

// Two builds of the same keys must agree on hash key and slot order, so the search gives the same
// table every time for a given key set.
TEST(perfect_hash, the_search_is_reproducible) {
    const auto first = hearth::build_perfect_hash(page_paths);
    const auto second = hearth::build_perfect_hash(page_paths);
    ASSERT_TRUE(first.ok() && second.ok());
    EXPECT_EQ(first.value().hash_key, second.value().hash_key);
    EXPECT_EQ(first.value().slot_keys, second.value().slot_keys);
}

}  // namespace
