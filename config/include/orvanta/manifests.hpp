// The thirteen built-in permission manifests: the shell's nine built-in extensions, "core"
// gathering their defaults, and the dialog, fs and opener extensions.
#pragma once

#include <memory>

#include "hearth/permission_manifest.hpp"

namespace orvanta {

std::shared_ptr<const hearth::manifest_set> builtin_manifests();

// The file-system extension's manifest (its rules live in their own file).
hearth::permission_manifest fs_manifest();

}  // namespace orvanta
