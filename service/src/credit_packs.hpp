#pragma once
// The packs a checkout can sell: name sent by the page, credits added, price shown on the checkout page.
#include <optional>
#include <span>
#include <string_view>

namespace orvanta_service {

struct credit_pack {
  std::string_view name;
  int credits;
  std::string_view price;
};

std::span<const credit_pack> credit_packs();

std::optional<credit_pack> find_credit_pack(std::string_view name);

}  // namespace orvanta_service
