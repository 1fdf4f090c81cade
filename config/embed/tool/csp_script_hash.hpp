// The content-security-policy source expression of the entry page's script.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "page_folder.hpp"

namespace orvanta::embed {

inline constexpr std::string_view entry_page_path = "/index.html";

// "'sha256-" + the base64 SHA-256 digest + "'".
std::string sha256_source_expression(std::span<const std::uint8_t> bytes);

// The entry page's first script: its inline text, or the page file its src names. Nothing when
// the entry page or such a script is absent.
std::optional<std::string> csp_script_hash(const std::vector<page_file>& files);

}  // namespace orvanta::embed
