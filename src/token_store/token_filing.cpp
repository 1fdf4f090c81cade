/*
 * Keeps the program's one token filing behind a mutex. file_tokens_for sets or replaces it, and
 * current_filing returns a copy, or nothing before it is set.
 */
#include <mutex>
#include <optional>

#include "token_filing.hpp"
#include "token_store.hpp"

namespace orvanta::token_store {
namespace {

std::mutex filing_lock;
std::optional<token_filing> program_filing;

}  // namespace

// For example, "org.example.sample" and "Sample" give "org.example.sample.session" and "Sample
// remembered sign-in".
token_filing token_filing_for(const hearth::app_config& config) {
    return {.schema_name = config.app_identifier + ".session",
            .item_label = config.product_name + " remembered sign-in"};
}

void file_tokens_for(const hearth::app_config& config) {
    std::lock_guard guard(filing_lock);
    program_filing = token_filing_for(config);
}

std::optional<token_filing> current_filing() {
    std::lock_guard guard(filing_lock);
    return program_filing;
}

}  // namespace orvanta::token_store
