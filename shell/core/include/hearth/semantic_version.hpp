// Semantic Versioning 2.0.0: MAJOR.MINOR.PATCH[-PRE.RELEASE][+BUILD.METADATA].
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "hearth/result.hpp"

namespace hearth {

struct semantic_version {
    std::uint64_t major = 0, minor = 0, patch = 0;
    std::string pre_release;     // empty: none
    std::string build_metadata;  // empty: none
};

result<semantic_version> parse_semantic_version(std::string_view text);

}  // namespace hearth
