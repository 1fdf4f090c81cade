#pragma once
// The stand-in's "rendering": a plain picture transformation whose strength grows with the target age
// (desaturation, a warm sepia tone, lower contrast, a darker rim and a few line strokes).
#include "rgba_image.hpp"

namespace orvanta_service {

// From 0.1 at age 22.5 or less to 1 at age 90 or more.
double ageing_strength(double age);

void age_portrait(rgba_image& image, double age);

}  // namespace orvanta_service
