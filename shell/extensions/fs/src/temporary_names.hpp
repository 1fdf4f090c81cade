// The named temporaries that exist at this moment, removed when the process exits normally, so a
// write still running at exit leaves nothing behind.
#pragma once

#include <string>

namespace hearth::temporary_names {

void remember(const std::string& path);
void forget(const std::string& path);

}  // namespace hearth::temporary_names
