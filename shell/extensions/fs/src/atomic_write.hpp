// Writing a whole file so that a failure leaves the old file (or none), never a partial one.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <variant>

#include "hearth/result.hpp"
#include "target_folder.hpp"
#include "temporary_file.hpp"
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

// The name is a symbolic link and the options keep what the file holds (append, truncate: false,
// create: false): the write belongs to the file the link leads to, which the caller checks
// against the scope before it writes there. Nothing of the body has been read.
struct link_to_follow {
    std::string real_path;
};

struct written {};
using write_outcome = std::variant<written, write_failure, link_to_follow>;

// Whether a link under the name may be reported for following, or is an error (the second time).
enum class at_link { report, refuse };

// The entry `name` of `folder` is opened once, without following a link and without waiting, and
// the descriptor decides:
// - a regular file is replaced: the body goes to a temporary in the same folder (nameless where
//   the file system allows), which gets the old file's owner, extended attributes (POSIX ACLs) and
//   mode, is flushed to disk and put under the name in one step. Where the owner or an attribute
//   cannot be kept, the file is written in place instead. Appending writes in place, at the end;
// - a pipe, socket or device is refused at once; a folder is an error;
// - a missing name is created the same way as a replacement;
// - a symbolic link is replaced by the new file, unless the options keep content (see above).
write_outcome write_whole_file(const target_folder& folder, const std::string& name, const body_source& body,
                               const write_options& options, temporaries how, at_link links);

}  // namespace hearth
