// Writing a whole file so that a failure leaves the old file (or none), never a partial one.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "hearth/result.hpp"
#include "write_options.hpp"

namespace hearth {

// Why a write failed: while opening (the file, or the temporary beside it) or while writing.
struct write_failure {
    enum class stage { open, write } at = stage::open;
    std::string cause;  // e.g. "No space left on device (os error 28)"
};

// A regular file (or a new one) is written to a temporary file in the same folder, flushed to
// disk and renamed over the target; appending copies the old content into the temporary first.
// A target that exists and is not a regular file (a device, a pipe) is written in place.
std::optional<write_failure> write_whole_file(const std::string& path, std::span<const std::uint8_t> body,
                                              const write_options& options);

}  // namespace hearth
