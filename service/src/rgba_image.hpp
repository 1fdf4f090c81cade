#pragma once
// An 8-bit RGBA picture, rows top to bottom, four bytes per pixel.
#include <cstdint>
#include <vector>

namespace orvanta_service {

struct rgba_image {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> pixels;

  std::uint8_t* at(std::uint32_t x, std::uint32_t y) { return &pixels[(static_cast<std::size_t>(y) * width + x) * 4]; }
  const std::uint8_t* at(std::uint32_t x, std::uint32_t y) const {
    return &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
  }
};

}  // namespace orvanta_service
