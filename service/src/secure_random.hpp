#pragma once
// Random identifiers and tokens from the operating system's secure source, and SHA-256 digests.
#include <cstddef>
#include <string>
#include <string_view>

namespace orvanta_service {

// `byte_count` random bytes written as lower-case hex; throws when the source fails.
std::string random_hex(std::size_t byte_count);

std::string sha256_hex(std::string_view text);

std::string to_hex(const unsigned char* bytes, std::size_t count);

}  // namespace orvanta_service
