// The program's resolved grant: the built-in manifests, the capability and the scopes.
#pragma once

#include <memory>

#include "hearth/access_list.hpp"
#include "hearth/result.hpp"

namespace orvanta {

// Resolves the capability over the manifests, every pattern compiled once; a pattern that does not
// compile gives its error.
hearth::result<std::shared_ptr<const hearth::access_list>> resolve_access_list();

// The resolved list for callers that rely on the built-in constants being sound (tests, benchmarks):
// throws std::runtime_error with the error's text when it does not resolve.
std::shared_ptr<const hearth::access_list> build_access_list();

}  // namespace orvanta
