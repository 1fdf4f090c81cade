// The program's page files as constant data: Brotli streams under their absolute paths, found by a perfect hash.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "hearth/app_context.hpp"
#include "hearth/perfect_hash.hpp"

namespace hearth {

struct asset_entry {
    std::string_view path;               // absolute, "/" between folders: "/index.html"
    std::span<const std::uint8_t> data;  // one complete Brotli stream of the file
};

struct page_csp_entry {
    std::string_view path;
    std::span<const csp_hash> hashes;
};

struct embedded_assets {
    perfect_hash_map<asset_entry> asset_table;
    std::vector<csp_hash> csp_script_hashes;           // apply to every page
    perfect_hash_map<page_csp_entry> page_csp_hashes;  // per HTML page
};

// The shell's asset operations over an embedded_assets record. The stored bytes are referred to,
// never copied; every get_asset decodes afresh into a buffer the caller owns.
class embedded_asset_provider final : public asset_provider {
public:
    explicit embedded_asset_provider(embedded_assets assets);

    void asset_setup() const override {}
    std::optional<std::vector<std::uint8_t>> get_asset(std::string_view key) const override;
    std::vector<std::pair<std::string_view, std::span<const std::uint8_t>>> list_assets() const override;
    std::vector<csp_hash> asset_csp_hashes(std::string_view page_key) const override;

private:
    embedded_assets assets_;
};

}  // namespace hearth
