// The program's resolved grant: the built-in manifests, the capability and the scopes.
#pragma once

#include <memory>

#include "hearth/access_list.hpp"

namespace orvanta {

// Builds the access list from the manifests and the capability; every pattern compiled once.
std::shared_ptr<const hearth::access_list> build_access_list();

}  // namespace orvanta
