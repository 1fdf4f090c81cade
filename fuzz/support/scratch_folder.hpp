// The one folder of a fuzz process that its writes may touch: made at first use, removed at exit.
#pragma once

#include <string>

namespace orvanta::fuzz {

const std::string& scratch_folder();

// Removes everything inside the scratch folder but its empty "home" and "picked" folders.
void empty_scratch_folder();

// Points HOME and the XDG folders into the scratch folder, so that the program's own scopes
// resolve inside it. Call before anything reads the user's folders.
void confine_user_folders();

}  // namespace orvanta::fuzz
