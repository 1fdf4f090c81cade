#pragma once
// Where a rendered image lives on disk, and writing it there whole or not at all.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace orvanta_service {

std::filesystem::path image_file(const std::filesystem::path& image_dir, std::string_view image_id);

// Writes a temporary file beside the target, then renames it into place.
void write_file_atomically(const std::filesystem::path& target, std::string_view bytes);

std::optional<std::string> read_whole_file(const std::filesystem::path& file);

}  // namespace orvanta_service
