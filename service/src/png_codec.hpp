#pragma once
// PNG bytes to RGBA pixels and back (libpng's simplified API).
#include "rgba_image.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvanta_service {

inline constexpr std::uint64_t maximum_png_pixels = 40'000'000;

// None for anything that is not a readable PNG, or one larger than maximum_png_pixels.
std::optional<rgba_image> decode_png(std::string_view bytes);

std::string encode_png(const rgba_image& image);

}  // namespace orvanta_service
