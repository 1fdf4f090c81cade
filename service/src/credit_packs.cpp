/*
 * Holds the fixed packs for sale and finds one by exact name. The names are digit strings, so a
 * pack is asked for as "100", not 100.
 */
#include "credit_packs.hpp"

#include <algorithm>
#include <array>

namespace orvanta_service {
namespace {

constexpr std::array<credit_pack, 3> packs{{
    {"30", 30, "€5.00"},
    {"100", 100, "€15.00"},
    {"300", 300, "€40.00"},
}};

}  // namespace

std::span<const credit_pack> credit_packs() { return packs; }

std::optional<credit_pack> find_credit_pack(std::string_view name) {
  // Linear search over three entries; the returned copy's views point into string literals, so it
  // stays valid after the call.
  auto found = std::find_if(packs.begin(), packs.end(), [name](const credit_pack& p) { return p.name == name; });
  if (found == packs.end()) return std::nullopt;
  return *found;
}

}  // namespace orvanta_service
