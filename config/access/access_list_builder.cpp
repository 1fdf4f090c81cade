#include "orvanta/access.hpp"

#include <stdexcept>

#include "orvanta/capability.hpp"
#include "orvanta/manifests.hpp"

namespace orvanta {

// The manifests and the capability are constants, so a failure here is a fault of the program
// itself; it surfaces as an exception on the context-building thread.
std::shared_ptr<const hearth::access_list> build_access_list() {
    auto resolved = hearth::resolve_capability(builtin_manifests(), program_capability());
    if (!resolved) throw std::runtime_error("the access list could not be resolved: " + resolved.failure().message);
    return std::move(resolved).value();
}

}  // namespace orvanta
