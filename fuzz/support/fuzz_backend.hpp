// A platform for the fuzz targets: no windows, no event loop; every dialog answers at once with a
// place inside the scratch folder, and nothing is ever opened.
#pragma once

#include <memory>
#include <string>

#include "hearth/testing/fake_backend.hpp"

namespace orvanta::fuzz {

std::unique_ptr<hearth::backend> make_fuzz_backend(const std::string& picked_folder);

}  // namespace orvanta::fuzz
