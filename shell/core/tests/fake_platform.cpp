// Tests link this in place of a real platform backend: the shell built without one gets none.
#include "hearth/backend.hpp"

namespace hearth {

std::unique_ptr<backend> make_platform_backend() { return nullptr; }

}  // namespace hearth
