// The secret a page's bridge calls must carry.
#pragma once

#include <string>

namespace hearth {

// 16 bytes from the kernel's secure random source, as 32 lower-case hex digits.
// Throws std::system_error when the source fails (no weaker fallback).
std::string make_invoke_key();

}  // namespace hearth
