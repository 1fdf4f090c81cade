// Reads a request body to its end without blocking the main loop.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <gio/gio.h>

namespace hearth::gtk {

// `stream` may be null (no body). `size_hint` sizes the first buffer. `done` gets the bytes, or
// nothing when reading failed; it runs on the main loop.
void read_whole_body(GInputStream* stream, std::size_t size_hint,
                     std::function<void(std::optional<std::vector<std::uint8_t>>)> done);

}  // namespace hearth::gtk
