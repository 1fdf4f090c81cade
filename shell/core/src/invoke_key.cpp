/*
 * Produces a fresh per-run secret by reading 16 bytes from getrandom and spelling each byte as two
 * lower-case hex digits, high nibble first.
 */
#include "invoke_key.hpp"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <system_error>

namespace hearth {

namespace {

void fill_from_kernel(std::array<std::uint8_t, 16>& buffer) {
    std::size_t filled = 0;
    while (filled < buffer.size()) {
        ssize_t got = getrandom(buffer.data() + filled, buffer.size() - filled, 0);
        // A signal interruption is retried and any other failure throws; short reads loop until
        // all 16 bytes are filled.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw std::system_error(errno, std::generic_category(), "getrandom");
        filled += static_cast<std::size_t>(got);
    }
}

}  // namespace

std::string make_invoke_key() {
    std::array<std::uint8_t, 16> random_bytes{};
    fill_from_kernel(random_bytes);
    static constexpr char digits[] = "0123456789abcdef";
    std::string key;
    key.reserve(32);
    for (std::uint8_t byte : random_bytes) {
        // For byte 0xa7, byte >> 4 is 10 and picks 'a', and byte & 0x0f is 7 and picks '7', so 16
        // bytes give 32 characters.
        key += digits[byte >> 4];
        key += digits[byte & 0x0f];
    }
    return key;
}

}  // namespace hearth
