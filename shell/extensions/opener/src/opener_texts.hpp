// The URL-opener extension's own texts.
#pragma once

#include <string>
#include <string_view>

namespace hearth::opener_texts {

// The open_url refusal; the tests compare this text exactly, so any change must be made there too.
inline std::string not_allowed_url(std::string_view url) { return "Not allowed to open url " + std::string(url); }
// Returned by containing_folder_address for a relative path or one with a parent step.
inline std::string not_absolute_path(std::string_view path) { return "path is not absolute: " + std::string(path); }

}  // namespace hearth::opener_texts
