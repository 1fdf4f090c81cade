/*
 * Serves assets from a compiled-in table of Brotli-compressed data. A lookup decompresses the
 * requested asset, while the listing hands out the stored compressed bytes without decoding them.
 */
#include "hearth/embedded_assets.hpp"

#include <utility>

#include "hearth/brotli_decode.hpp"

namespace hearth {

embedded_asset_provider::embedded_asset_provider(embedded_assets assets) : assets_(std::move(assets)) {}

std::optional<std::vector<std::uint8_t>> embedded_asset_provider::get_asset(std::string_view key) const {
    const asset_entry* entry = assets_.asset_table.find(key);
    if (entry == nullptr) return std::nullopt;
    // Decoded anew on every call; nothing is cached.
    return decode_brotli_stream(entry->data);
}

std::vector<std::pair<std::string_view, std::span<const std::uint8_t>>> embedded_asset_provider::list_assets() const {
    std::vector<std::pair<std::string_view, std::span<const std::uint8_t>>> listing;
    listing.reserve(assets_.asset_table.entries.size());
    for (const asset_entry& entry : assets_.asset_table.entries) listing.emplace_back(entry.path, entry.data);
    return listing;
}

std::vector<csp_hash> embedded_asset_provider::asset_csp_hashes(std::string_view page_key) const {
    // Hashes shared by every page come first, then any hashes recorded for this page; an unknown
    // page gets only the shared ones.
    std::vector<csp_hash> hashes = assets_.csp_script_hashes;
    if (const page_csp_entry* page = assets_.page_csp_hashes.find(page_key))
        hashes.insert(hashes.end(), page->hashes.begin(), page->hashes.end());
    return hashes;
}

}  // namespace hearth
