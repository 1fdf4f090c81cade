// The page's built files, embedded when the program is built.
#pragma once

#include "hearth/embedded_assets.hpp"

namespace orvanta {

// The record refers to constant data; building it copies no file bytes.
hearth::embedded_assets page_files();

}  // namespace orvanta
