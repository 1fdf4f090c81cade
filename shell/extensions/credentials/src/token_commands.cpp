#include "hearth/credentials.hpp"

namespace hearth::credentials {

bool handle_token_command(hearth::command_call&) { return false; }

}  // namespace hearth::credentials
