// The body of a page call, read as it arrives rather than held whole.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "hearth/result.hpp"

namespace hearth {

using bytes = std::vector<std::uint8_t>;

class body_stream {
public:
    virtual ~body_stream() = default;
    // Reads the next bytes into `into`; `done` gets how many (0 at the end) or why it cannot. One
    // read at a time; `into` stays valid until `done`, which may run on any thread.
    virtual void read(std::span<std::uint8_t> into, std::function<void(result<std::size_t>)> done) = 0;
    // The announced length, when the request gave one.
    virtual std::optional<std::uint64_t> length() const { return std::nullopt; }
};

// Reads to the end; `done` runs once, where the last read completed. A body longer than `limit`
// (announced so, or arrived so) fails with body_too_large and is read no further.
void read_whole_body(std::shared_ptr<body_stream> body, std::optional<std::size_t> limit,
                     std::function<void(result<bytes>)> done);
inline constexpr std::string_view body_too_large = "the call's body is too large";

// Waits for one read. For worker threads only: never on the thread that completes the reads.
result<std::size_t> read_body_blocking(body_stream& body, std::span<std::uint8_t> into);

}  // namespace hearth
