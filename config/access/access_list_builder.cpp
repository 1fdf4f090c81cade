/*
 * Resolves the built-in manifests against the program's capability into one shared, read-only
 * access list. resolve_access_list returns a failure with a prefixed message, and
 * build_access_list turns that failure into a std::runtime_error.
 */
#include "orvanta/access.hpp"

#include <stdexcept>

#include "orvanta/capability.hpp"
#include "orvanta/manifests.hpp"

namespace orvanta {

hearth::result<std::shared_ptr<const hearth::access_list>> resolve_access_list() {
    auto resolved = hearth::resolve_capability(builtin_manifests(), program_capability());
    if (!resolved) return hearth::error{"the access list could not be resolved: " + resolved.failure().message};
    return resolved;
}

std::shared_ptr<const hearth::access_list> build_access_list() {
    auto resolved = resolve_access_list();
    if (!resolved) throw std::runtime_error(resolved.failure().message);
    return std::move(resolved).value();
}

}  // namespace orvanta
