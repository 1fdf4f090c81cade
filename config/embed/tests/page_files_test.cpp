// The table the tool writes for the fixture folder, compiled into this test and read back.
#include "orvanta/page_files.hpp"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "hearth/brotli_decode.hpp"
#include "page_folder.hpp"

namespace {

// Reads the fixture folder the same way the tool does, so the tests compare the compiled table
// against the files on disk; a failed read flags the test and yields an empty list.
std::vector<orvanta::embed::page_file> fixture_files() {
    auto files = orvanta::embed::read_page_folder(ORVANTA_FIXTURE_PAGE_DIR);
    EXPECT_TRUE(files.ok());
    return files.ok() ? files.value() : std::vector<orvanta::embed::page_file>{};
}

TEST(page_files, every_file_is_found_with_its_exact_bytes) {
    const auto files = fixture_files();
    // The fixture holds nine files; the count keeps the loop from passing trivially on an empty or
    // partial read.
    ASSERT_EQ(files.size(), 9u);
    // The provider is built from the compiled table, so each lookup goes through the hash and the
    // stored stream, and must give back the exact bytes read from disk.
    const hearth::embedded_asset_provider provider(orvanta::page_files());
    for (const auto& file : files) {
        const auto asset = provider.get_asset(file.path);
        ASSERT_TRUE(asset.has_value()) << file.path;
        EXPECT_EQ(*asset, file.bytes) << file.path;
    }
}

TEST(page_files, names_the_files_as_the_page_asks_for_them) {
    std::set<std::string> paths;
    for (const auto& file : fixture_files()) paths.insert(file.path);
    const std::set<std::string> expected = {
        "/assets/app.js", "/assets/style.css",      "/bytes.bin",
        "/demo/tiny.png", "/docs/read me.txt",      "/empty.txt",
        "/index.html",    "/notes/caf\xc3\xa9.txt", "/subfolder/index.html",
    };
    EXPECT_EQ(paths, expected);
}

TEST(page_files, other_keys_are_refused) {
    const hearth::embedded_asset_provider provider(orvanta::page_files());
    // Lookup is an exact byte match on the stored path: no leading-slash, case, trailing-slash,
    // percent-decoding or folder-index fallback is applied.
    for (const char* other : {"", "/", "index.html", "/Index.html", "/assets", "/assets/", "/assets/app.JS",
                              "/docs/read%20me.txt", "/notes/cafe.txt", "/subfolder", "/subfolder/"})
        EXPECT_FALSE(provider.get_asset(other).has_value()) << other;
}

TEST(page_files, every_file_is_stored_as_one_complete_stream_in_table_order) {
    const hearth::embedded_assets assets = orvanta::page_files();
    const hearth::embedded_asset_provider provider(orvanta::page_files());
    const auto listing = provider.list_assets();
    ASSERT_EQ(listing.size(), assets.asset_table.entries.size());
    // The displacement count is fixed for this fixture's nine paths.
    EXPECT_EQ(assets.asset_table.displacements.size(), 2u);
    for (std::size_t slot = 0; slot < listing.size(); ++slot) {
        EXPECT_EQ(listing[slot].first, assets.asset_table.entries[slot].path);
        // find must resolve each listed path to the entry at the same slot, which shows that the
        // listing order is the table order.
        EXPECT_EQ(assets.asset_table.find(listing[slot].first), &assets.asset_table.entries[slot]);
        EXPECT_FALSE(listing[slot].second.empty()) << "even an empty file is stored as a stream";
        EXPECT_TRUE(hearth::decode_brotli_stream(listing[slot].second).has_value()) << listing[slot].first;
    }
}

TEST(page_files, carries_the_hash_of_the_entry_page_script) {
    const hearth::embedded_asset_provider provider(orvanta::page_files());
    const auto hashes = provider.asset_csp_hashes("/index.html");
    ASSERT_EQ(hashes.size(), 1u);
    EXPECT_EQ(hashes[0].type, hearth::csp_hash::kind::script);
    // openssl dgst -sha256 -binary assets/app.js | base64
    EXPECT_EQ(hashes[0].expression, "'sha256-FOxG8sRDO0dLR2Mgp/kxW5rR69YA8fivbib0I9nhhZU='");
    EXPECT_EQ(hashes[0].expression.size(), 53u);
}

}  // namespace
