// The 16-pixel application icon as RGBA bytes, rows top to bottom; generated from icons/ at build time.
#pragma once

#include <cstdint>
#include <span>

namespace orvanta {

inline constexpr std::uint32_t default_window_icon_size = 16;

std::span<const std::uint8_t, std::size_t{16} * 16 * 4> default_window_icon_rgba();

}  // namespace orvanta
