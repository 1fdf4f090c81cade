// What a program hands the shell at build time: configuration, identity, page files, access list.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "hearth/access_list.hpp"
#include "hearth/semantic_version.hpp"
#include "hearth/window_definition.hpp"

namespace hearth {

struct app_config {
    std::string product_name;
    std::string app_version;
    std::string app_identifier;
    std::vector<window_definition> window_definitions;
    std::optional<std::string> content_security_policy;  // none: no policy is added
    bool expose_page_api = false;
    std::map<std::string, nlohmann::json> plugin_settings;
    std::string dev_server_url;
    std::string frontend_dir;
    std::vector<std::string> bundle_icons;
};

struct package_info {
    std::string display_name;
    semantic_version version;
    std::string authors;
    std::string description;
    std::string package_name;
};

struct csp_hash {
    enum class kind { script, style } type = kind::script;
    std::string expression;
};

// The page files as the shell reads them (see hearth/embedded_assets.hpp for the program's table).
class asset_provider {
public:
    virtual ~asset_provider() = default;
    virtual void asset_setup() const {}
    virtual std::optional<std::vector<std::uint8_t>> get_asset(std::string_view key) const = 0;
    virtual std::vector<std::pair<std::string_view, std::span<const std::uint8_t>>> list_assets() const = 0;
    virtual std::vector<csp_hash> asset_csp_hashes(std::string_view page_key) const = 0;
};

struct window_icon {
    std::uint32_t width = 0, height = 0;
    std::span<const std::uint8_t> rgba;  // refers to the program's stored bytes
};

struct app_context {
    app_config config;
    std::unique_ptr<const asset_provider> assets;
    package_info package;
    std::shared_ptr<const access_list> access;
    window_icon default_window_icon;
};

}  // namespace hearth
