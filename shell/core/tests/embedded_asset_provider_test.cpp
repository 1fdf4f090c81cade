/*
 * Builds an asset_fixture of five files and checks embedded_asset_provider over it. get_asset must
 * decode each stored stream back to its exact bytes, and answer nothing for a path not stored
 * exactly or a stream that fails to decode. list_assets must hand out the stored bytes by
 * reference, in table order. asset_csp_hashes must join the table-wide hashes with a page's own.
 * Each test builds its own fixture, because the damage cases change it in place.
 */
#include "hearth/embedded_assets.hpp"

#include <functional>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "asset_fixture.hpp"

namespace {

using hearth::testing::asset_fixture;
using hearth::testing::fixture_file;

std::vector<std::uint8_t> bytes_of(std::string_view text) { return {text.begin(), text.end()}; }

// The fixed seed makes the noise identical on every run, so failures reproduce; each generator
// output is truncated to one char.
std::string noise(std::size_t length) {
    std::mt19937 generator(7);
    std::string text(length, '\0');
    for (char& c : text) c = static_cast<char>(generator());
    return text;
}

// Larger than several 4,096-byte chunks on both sides of the decoder: incompressible noise and a
// highly compressible text whose stream is far smaller than its output.
const std::string large_noise = noise(50'000);
// 300,003 bytes, whose stream is far smaller than the output it decodes to.
const std::string large_text = std::string(300'000, 'a') + "end";

asset_fixture page_fixture() {
    return asset_fixture({{"/index.html", "<!doctype html><title>x</title>"},
                          {"/empty.txt", ""},
                          {"/noise.bin", large_noise},
                          {"/long.txt", large_text},
                          {"/demo/age30.png", "\xff\xd8\xff\xe0 jpeg"}});
}

TEST(embedded_asset_provider, decodes_each_file_to_its_exact_bytes) {
    const asset_fixture fixture = page_fixture();
    const hearth::embedded_asset_provider provider(fixture.assets());
    const std::pair<const char*, std::string> files[] = {
        {"/index.html", "<!doctype html><title>x</title>"},
        {"/empty.txt", ""},
        {"/noise.bin", large_noise},
        {"/long.txt", large_text},
        {"/demo/age30.png", "\xff\xd8\xff\xe0 jpeg"},
    };
    for (const auto& [path, content] : files) {
        const auto asset = provider.get_asset(path);
        ASSERT_TRUE(asset.has_value()) << path;
        EXPECT_EQ(*asset, bytes_of(content)) << path;
    }
}

// Keys are matched exactly, with no change of case, no trimming of slashes and no resolving of
// "..".
TEST(embedded_asset_provider, answers_nothing_for_an_absent_or_inexact_key) {
    const asset_fixture fixture = page_fixture();
    const hearth::embedded_asset_provider provider(fixture.assets());
    for (const char* key : {"", "/", "index.html", "/INDEX.html", "/demo/age30.png/", "/demo/../index.html"})
        EXPECT_FALSE(provider.get_asset(key).has_value()) << key;
}

TEST(embedded_asset_provider, answers_nothing_for_a_damaged_stream) {
    struct damage_case {
        const char* what;
        const char* path;
        std::function<void(asset_fixture&, std::size_t stored_size)> damage;
    };
    // Three rows cut the stored stream and one replaces it with bytes the decoder must reject.
    const damage_case cases[] = {
        {"cut short by one byte", "/long.txt",
         [](asset_fixture& f, std::size_t stored) { f.cut_short("/long.txt", stored - 1); }},
        {"cut to half", "/noise.bin",
         [](asset_fixture& f, std::size_t stored) { f.cut_short("/noise.bin", stored / 2); }},
        {"cut to nothing", "/index.html", [](asset_fixture& f, std::size_t) { f.cut_short("/index.html", 0); }},
        {"not a Brotli stream", "/index.html",
         [](asset_fixture& f, std::size_t) {
             f.overwrite("/index.html", {0xff, 0xff, 0xff, 0xff, 0x00, 0x12});
         }},
    };
    for (const damage_case& row : cases) {
        asset_fixture fixture = page_fixture();
        // The stored size is taken before any damage, so cuts are relative to it: one byte short
        // of the end, or half of it.
        row.damage(fixture, fixture.assets().asset_table.find(row.path)->data.size());
        const hearth::embedded_asset_provider provider(fixture.assets());
        EXPECT_FALSE(provider.get_asset(row.path).has_value()) << row.what;
        // Damage to one entry must leave every other entry decodable.
        EXPECT_TRUE(provider.get_asset("/demo/age30.png").has_value()) << row.what;
    }
}

TEST(embedded_asset_provider, lists_the_stored_bytes_in_table_order) {
    const asset_fixture fixture = page_fixture();
    const hearth::embedded_asset_provider provider(fixture.assets());
    const auto listing = provider.list_assets();
    ASSERT_EQ(listing.size(), fixture.entries().size());
    for (std::size_t slot = 0; slot < listing.size(); ++slot) {
        EXPECT_EQ(listing[slot].first, fixture.entries()[slot].path);
        // Equal data pointers show the listing points into the fixture's storage rather than
        // holding a copy.
        EXPECT_EQ(listing[slot].second.data(), fixture.entries()[slot].data.data()) << "referred to, not copied";
        EXPECT_EQ(listing[slot].second.size(), fixture.entries()[slot].data.size());
    }
}

// The table-wide script hash comes first, then the page's own style hash. A path with no page
// entry, such as "/other.html", gets only the table-wide ones.
TEST(embedded_asset_provider, gives_the_script_hashes_then_the_page_own) {
    const asset_fixture fixture = page_fixture();
    hearth::embedded_assets assets = fixture.assets({{hearth::csp_hash::kind::script, "'sha256-all'"}});

    const std::vector<hearth::csp_hash> index_hashes = {{hearth::csp_hash::kind::style, "'sha256-page'"}};
    const std::vector<hearth::page_csp_entry> pages = {{"/index.html", index_hashes}};
    const std::vector<hearth::hash_displacement> one_pair = {{0, 0}};
    assets.page_csp_hashes = {one_pair, pages, 0};

    const hearth::embedded_asset_provider provider(std::move(assets));
    const auto for_index = provider.asset_csp_hashes("/index.html");
    ASSERT_EQ(for_index.size(), 2u);
    EXPECT_EQ(for_index[0].expression, "'sha256-all'");
    EXPECT_EQ(for_index[1].expression, "'sha256-page'");
    EXPECT_EQ(for_index[1].type, hearth::csp_hash::kind::style);

    const auto for_other = provider.asset_csp_hashes("/other.html");
    ASSERT_EQ(for_other.size(), 1u);
    EXPECT_EQ(for_other[0].expression, "'sha256-all'");
}

}  // namespace
