// A call body already in memory, for tests that hand the shell a call as the bridge would.
#pragma once

#include <memory>

#include "hearth/body_stream.hpp"

namespace hearth::testing {

// Reads complete at once; the announced length is the content's.
std::shared_ptr<body_stream> memory_body(bytes content);

}  // namespace hearth::testing
