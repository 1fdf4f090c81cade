// Writing a whole file so that a failure leaves the old file (or none), never a partial one.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "hearth/result.hpp"
#include "target_folder.hpp"
#include "write_options.hpp"

namespace hearth {

// Why a write failed: while opening (the file, or the temporary beside it) or while writing.
struct write_failure {
    enum class stage { open, write } at = stage::open;
    std::string cause;  // e.g. "No space left on device (os error 28)"
};

// The system's error `code` as the page reads it: "No space left on device (os error 28)".
write_failure failure(write_failure::stage at, int code);

// Fills `into` with the next bytes of the body: how many, 0 at its end, or why it cannot.
using body_source = std::function<result<std::size_t>(std::span<std::uint8_t> into)>;

// The entry `name` of `folder` is written. A regular file (or a new one) is first written to a
// file of its own with no name (or, where the file system has none of those, a short hidden name)
// in the same folder, flushed to disk and then put in place under the name in one step; appending
// copies the old content first. A symbolic link under the name is replaced, never followed. An
// entry that exists and is not a regular file (a device, a pipe) is written in place.
std::optional<write_failure> write_whole_file(const target_folder& folder, const std::string& name,
                                              const body_source& body, const write_options& options);

}  // namespace hearth
