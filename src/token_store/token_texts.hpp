// The token commands' own texts.
#pragma once

#include <string>
#include <string_view>

namespace orvanta::token_texts {

// Appends the cause directly after the fixed text's closing ": ", with nothing added between them.
inline std::string storage_unavailable(std::string_view cause) {
    return "the system's secret storage (Secret Service) is not available: " + std::string(cause);
}
// Unlike storage_unavailable, this text carries no cause.
inline constexpr std::string_view no_filing = "the program has not named its stored tokens";

}  // namespace orvanta::token_texts
