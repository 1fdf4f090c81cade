// Byte text taken as UTF-8: checked, or every ill-formed sequence replaced by U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace hearth {

// Each maximal ill-formed subpart becomes one replacement character, as the Unicode standard recommends.
std::string utf8_with_replacement(std::string_view bytes);

// Whether the bytes are well-formed UTF-8 (no overlong form, no surrogate, nothing past U+10FFFF).
bool is_utf8(std::string_view bytes);

}  // namespace hearth
