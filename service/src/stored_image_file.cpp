/*
 * Maps image ids to .png paths in the image folder, and reads and writes whole files. Writes go to
 * a ".partial" sibling first, which is then renamed over the target.
 */
#include "stored_image_file.hpp"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace orvanta_service {

std::filesystem::path image_file(const std::filesystem::path& image_dir, std::string_view image_id) {
  return image_dir / (std::string(image_id) + ".png");
}

void write_file_atomically(const std::filesystem::path& target, std::string_view bytes) {
  auto partial = target;
  partial += ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw std::runtime_error("cannot write " + partial.string());
  }
  // The rename replaces the target in one step, so readers see either the old file or the complete
  // new one.
  std::filesystem::rename(partial, target);
}

std::optional<std::string> read_whole_file(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // A missing or unreadable file gives none rather than an error.
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace orvanta_service
