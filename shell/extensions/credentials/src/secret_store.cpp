/*
 * Reads, stores and deletes one password item in the Secret Service through libsecret's blocking
 * calls. The item is found by a fixed schema with the single string attribute "purpose" set to
 * "session-token". Every failure passes through failure_of, which turns the GError into the
 * storage-unavailable text and frees it.
 */
#include "secret_store.hpp"

#include <libsecret/secret.h>

#include "credential_texts.hpp"

namespace hearth::credentials {
namespace {

constexpr const char* purpose_attribute = "purpose";
constexpr const char* purpose_value = "session-token";

// The schema is a function-local static, built once and kept for the life of the process; its
// attribute list ends with an entry whose name is null, as libsecret needs.
const SecretSchema* token_schema() {
    static const SecretSchema schema = {
        "com.orvanta.app.session",
        SECRET_SCHEMA_NONE,
        {{purpose_attribute, SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return &schema;
}

// Takes ownership of the GError and frees it. When there is none, as when a store reports false
// without an error, the reason is "unknown failure".
error failure_of(GError* failed) {
    error out{credential_texts::storage_unavailable(failed ? failed->message : "unknown failure")};
    if (failed) g_error_free(failed);
    return out;
}

}  // namespace

result<std::optional<std::string>> lookup_token() {
    GError* failed = nullptr;
    // The trailing nullptr ends the variadic list of attribute name and value pairs.
    gchar* secret = secret_password_lookup_sync(token_schema(), nullptr, &failed, purpose_attribute, purpose_value,
                                                nullptr);
    if (failed) return failure_of(failed);
    // No error and no secret means no item is stored: an empty optional, not a failure.
    if (!secret) return std::optional<std::string>{};
    std::optional<std::string> token{std::string(secret)};
    secret_password_free(secret);  // wipes the copy libsecret made
    return token;
}

result<void> store_token(const std::string& token) {
    GError* failed = nullptr;
    // Storing with the same attributes updates the matching item in the default collection, so a
    // second store replaces the first token.
    const gboolean stored =
        secret_password_store_sync(token_schema(), SECRET_COLLECTION_DEFAULT, credential_texts::item_label.data(),
                                   token.c_str(), nullptr, &failed, purpose_attribute, purpose_value, nullptr);
    if (failed || !stored) return failure_of(failed);
    return {};
}

result<void> clear_token() {
    GError* failed = nullptr;
    secret_password_clear_sync(token_schema(), nullptr, &failed, purpose_attribute, purpose_value, nullptr);
    if (failed) return failure_of(failed);
    return {};  // nothing stored is not a failure
}

}  // namespace hearth::credentials
