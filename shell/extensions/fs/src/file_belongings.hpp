// What belongs to a file besides its bytes, carried over to the file that replaces it.
#pragma once

#include <sys/stat.h>

namespace hearth {

// Gives `to` the owner and group of `from` (its status `of`); false when we may not.
bool keep_owner(const struct stat& of, int to);

// Gives `to` every extended attribute of `from`, POSIX ACLs among them; false when one cannot be
// read or set.
bool keep_extended_attributes(int from, int to);

}  // namespace hearth
