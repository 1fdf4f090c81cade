/*
 * Stores, reads and deletes one secret per program in the Secret Service, using libsecret's
 * synchronous password calls. Each call builds a schema from the filing's name with a single
 * attribute, purpose = session-token, so all three calls address the same item. GError results are
 * turned into the program's error text and freed in one place.
 */
#include "secret_store.hpp"

#include <libsecret/secret.h>

#include "token_texts.hpp"

namespace orvanta::token_store {
namespace {

constexpr const char* purpose_attribute = "purpose";
constexpr const char* purpose_value = "session-token";

// Refers to the filing's name, so it lives no longer than the filing.
SecretSchema token_schema(const token_filing& filing) {
    // With SECRET_SCHEMA_NONE, libsecret also matches on the schema name, so programs with
    // different identifiers do not find each other's token.
    return {filing.schema_name.c_str(),
            SECRET_SCHEMA_NONE,
            {{purpose_attribute, SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
            0,
            nullptr,
            nullptr,
            nullptr,
            nullptr,
            nullptr,
            nullptr,
            nullptr};
}

// Takes ownership of the GError. A null one, as from a store that returned false without an error,
// becomes "unknown failure".
hearth::error failure_of(GError* failed) {
    hearth::error out{token_texts::storage_unavailable(failed ? failed->message : "unknown failure")};
    if (failed) g_error_free(failed);
    return out;
}

}  // namespace

hearth::result<std::optional<std::string>> lookup_token(const token_filing& filing) {
    const SecretSchema schema = token_schema(filing);
    GError* failed = nullptr;
    gchar* secret = secret_password_lookup_sync(&schema, nullptr, &failed, purpose_attribute, purpose_value, nullptr);
    if (failed) return failure_of(failed);
    // No error and no secret means nothing is stored, which is a success with an empty value.
    if (!secret) return std::optional<std::string>{};
    std::optional<std::string> token{std::string(secret)};
    secret_password_free(secret);  // wipes the copy libsecret made
    return token;
}

hearth::result<void> store_token(const token_filing& filing, const std::string& token) {
    const SecretSchema schema = token_schema(filing);
    GError* failed = nullptr;
    const gboolean stored =
        secret_password_store_sync(&schema, SECRET_COLLECTION_DEFAULT, filing.item_label.c_str(), token.c_str(),
                                   nullptr, &failed, purpose_attribute, purpose_value, nullptr);
    if (failed || !stored) return failure_of(failed);
    return {};
}

hearth::result<void> clear_token(const token_filing& filing) {
    const SecretSchema schema = token_schema(filing);
    GError* failed = nullptr;
    secret_password_clear_sync(&schema, nullptr, &failed, purpose_attribute, purpose_value, nullptr);
    if (failed) return failure_of(failed);
    return {};  // nothing stored is not a failure
}

}  // namespace orvanta::token_store
