// Commands that only the test variant of the program offers, for the end-to-end tests.
//   e2e_checksum  raw byte body -> {"length": n, "sha256": "<hex>"}
//   e2e_mark      counts one call -> the count so far
//   e2e_marks     -> the count so far, without counting
//   e2e_echo      -> what the native side knows of the call: labels, origin, headers, body kind
#pragma once

#include "hearth/command_table.hpp"

namespace orvanta {

// Adds the commands above to the program's own.
void add_test_commands(hearth::command_table& table);

}  // namespace orvanta
