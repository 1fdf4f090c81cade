/*
 * Ages a portrait in place. The target age becomes a strength from 0.1 to 1, which first drives a
 * per-pixel recolouring of the whole picture and then picks which of the fixed line strokes are
 * drawn on top. Strength is the one value both passes share: it sets how far colours move toward
 * grey and sepia, how dark the rim gets and how dark each stroke is. Strokes run after the tone
 * pass, so they darken pixels that are already toned.
 */
#include "ageing_filter.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace orvanta_service {
namespace {

// Ages between these two map linearly onto strength 0 to 1 before the clamp; over the 75-year
// span, age 52.5 gives (52.5 - 15) / 75 = 0.5.
constexpr double youngest_changed_age = 15;
constexpr double oldest_changed_age = 90;
// Floor of the strength, so even young target ages get a light change and the first forehead
// stroke.
constexpr double minimum_strength = 0.1;

// Positions as fractions of the picture's width and height.
struct stroke {
  double x0, y0, x1, y1;
  double from_strength;  // the stroke appears once the strength reaches this
};

// Example: strength 0.5 draws all three forehead lines and both nose-to-mouth lines, five strokes
// in all; strength 0.1 draws only the first.
constexpr std::array<stroke, 8> strokes{{
    {0.32, 0.22, 0.68, 0.22, 0.1},  // forehead lines
    {0.30, 0.26, 0.70, 0.26, 0.3},
    {0.34, 0.30, 0.66, 0.30, 0.5},
    {0.40, 0.55, 0.35, 0.70, 0.4},  // nose to mouth
    {0.60, 0.55, 0.65, 0.70, 0.4},
    {0.24, 0.40, 0.19, 0.43, 0.6},  // eye corners
    {0.76, 0.40, 0.81, 0.43, 0.6},
    {0.42, 0.80, 0.58, 0.80, 0.8},  // chin
}};

// Rounds to the nearest integer, then clamps to 0..255, so overshoot or undershoot from the colour
// maths saturates instead of wrapping.
std::uint8_t to_byte(double value) { return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L)); }

// Only the first three channels are rewritten and the fourth is left as it is. Worked example at
// strength 1 and rim 0 for a mid grey 128,128,128: desaturation changes nothing, sepia gives about
// 141.5, 131.6, 114.0, and contrast 0.7 plus lift 10 then give 147, 141, 128.
void tone_pixel(std::uint8_t* p, double strength, double rim) {
  double r = p[0], g = p[1], b = p[2];
  double grey = 0.299 * r + 0.587 * g + 0.114 * b;
  double desaturate = 0.8 * strength;
  r += (grey - r) * desaturate;
  g += (grey - g) * desaturate;
  b += (grey - b) * desaturate;
  double sepia = 0.45 * strength;
  r += (grey + 30 - r) * sepia;
  g += (grey + 8 - g) * sepia;
  b += (grey * 0.85 - 12 - b) * sepia;
  double contrast = 1 - 0.3 * strength;
  double lift = 10 * strength;
  double shade = 1 - rim;
  p[0] = to_byte(((r - 128) * contrast + 128 + lift) * shade);
  p[1] = to_byte(((g - 128) * contrast + 128 + lift) * shade);
  p[2] = to_byte(((b - 128) * contrast + 128 + lift) * shade);
}

// dx and dy run from -1 at the left or top edge to nearly 1 at the right or bottom. The rim term
// is therefore 0 at the centre and reaches its cap of 0.25 times strength in the corners, where
// strength 1 keeps 75 percent of the brightness.
void tone(rgba_image& image, double strength) {
  double cx = image.width / 2.0, cy = image.height / 2.0;
  for (std::uint32_t y = 0; y < image.height; ++y) {
    for (std::uint32_t x = 0; x < image.width; ++x) {
      double dx = (x - cx) / cx, dy = (y - cy) / cy;
      double rim = 0.25 * strength * std::min(1.0, (dx * dx + dy * dy) / 2);
      tone_pixel(image.at(x, y), strength, rim);
    }
  }
}

// Points outside the picture are ignored, so strokes near an edge, or thick ones, can run past it
// without checks in the caller.
void darken(rgba_image& image, long x, long y, double amount) {
  if (x < 0 || y < 0 || x >= static_cast<long>(image.width) || y >= static_cast<long>(image.height)) return;
  auto p = image.at(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y));
  for (int c = 0; c < 3; ++c) p[c] = to_byte(p[c] * (1 - amount));
}

// Endpoints are scaled from fractions to pixels, and the path is sampled about once per pixel of
// its length. A sine of one full period bends it vertically by up to height/120. For an
// 800-pixel-high picture half_thickness is 2, so each sample darkens a column of 5 pixels.
void draw_stroke(rgba_image& image, const stroke& s, double strength) {
  double w = image.width, h = image.height;
  double x0 = s.x0 * w, y0 = s.y0 * h, x1 = s.x1 * w, y1 = s.y1 * h;
  long steps = std::max(1L, std::lround(std::hypot(x1 - x0, y1 - y0)));
  long half_thickness = std::max(0L, std::lround(h / 400));
  double wave = h / 120;
  // At strength 1 each touched pixel keeps 65 percent of its channel values; at 0.1 it keeps 83
  // percent.
  double amount = 0.15 + 0.2 * strength;
  for (long i = 0; i <= steps; ++i) {
    double t = static_cast<double>(i) / steps;
    double x = x0 + (x1 - x0) * t;
    double y = y0 + (y1 - y0) * t + wave * std::sin(t * 6.283);
    for (long d = -half_thickness; d <= half_thickness; ++d) darken(image, std::lround(x), std::lround(y) + d, amount);
  }
}

}  // namespace

double ageing_strength(double age) {
  double s = (age - youngest_changed_age) / (oldest_changed_age - youngest_changed_age);
  return std::clamp(s, minimum_strength, 1.0);
}

void age_portrait(rgba_image& image, double age) {
  // An empty picture returns here, because tone would otherwise divide by a zero centre
  // coordinate.
  if (image.width == 0 || image.height == 0) return;
  double strength = ageing_strength(age);
  tone(image, strength);
  for (const auto& s : strokes) {
    if (strength >= s.from_strength) draw_stroke(image, s, strength);
  }
}

}  // namespace orvanta_service
