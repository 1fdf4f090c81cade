// A request body as the shell reads it: as it arrives, without blocking the main loop.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include <webkit2/webkit2.h>

#include "hearth/body_stream.hpp"

namespace hearth::gtk {

// The body of `request` (none for a request without one). Reads run on the main loop, whichever
// thread asks; each completes there.
std::shared_ptr<body_stream> request_body(WebKitURISchemeRequest* request, std::optional<std::uint64_t> length);

}  // namespace hearth::gtk
