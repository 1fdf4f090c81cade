/*
 * Gathers the service's user-facing strings as constants: the listening prefix, generic error
 * details, account, photo and age messages, checkout and fault-switch errors, and the texts of the
 * checkout page. Handlers pass them to answer helpers, as service_server.cpp and
 * signed_in_account.cpp do with answer_detail, so changing a wording here changes every answer
 * that uses it.
 */
#pragma once
// Every text the stand-in service shows or answers, in one place.

namespace orvanta_service::texts {

inline constexpr const char* listening_prefix = "listening on ";

// These match the standard HTTP reason phrases and serve as the detail for the 401 and 404
// answers.
inline constexpr const char* unauthorized = "Unauthorized";
inline constexpr const char* not_found = "Not Found";
inline constexpr const char* internal_error = "Internal error.";

inline constexpr const char* email_and_password_required = "Email and password are required.";
inline constexpr const char* invalid_email = "Enter a valid email address.";
inline constexpr const char* password_too_short = "Password must be at least 6 characters.";
inline constexpr const char* account_exists = "An account with this email already exists.";
inline constexpr const char* bad_credentials = "Incorrect email or password.";

inline constexpr const char* insufficient_credits = "Not enough credits. Buy a pack to continue.";
// An upper-case code rather than a sentence, unlike the texts around it.
inline constexpr const char* insufficient_credits_code = "INSUFFICIENT_CREDITS";
inline constexpr const char* photo_required = "A PNG photo is required under 'file'.";
inline constexpr const char* photo_not_png = "The photo could not be read as a PNG image.";
inline constexpr const char* invalid_age = "Age must be a number from 0 to 100.";

// Names the three pack sizes, so it must change whenever the accepted packs change.
inline constexpr const char* unknown_pack = "Unknown pack. Choose 30, 100 or 300.";
inline constexpr const char* session_id_required = "A checkout session id is required.";
inline constexpr const char* unknown_session = "Checkout session not found.";
inline constexpr const char* session_unpaid = "This checkout session has not been paid yet.";
inline constexpr const char* invalid_json = "The request body must be a JSON object.";

inline constexpr const char* invalid_fault_settings = "Fault settings must be a JSON object with a known mode.";
inline constexpr const char* injected_error = "Injected failure";
// A complete HTML document, unlike the other texts, which are single sentences.
inline constexpr const char* injected_html =
    "<!doctype html><html><head><title>502 Bad Gateway</title></head>"
    "<body><h1>Bad Gateway</h1><p>The upstream renderer did not answer.</p></body></html>";

inline constexpr const char* checkout_title = "Secure checkout";
inline constexpr const char* checkout_merchant = "Orvanta credits";
inline constexpr const char* checkout_test_note = "Test mode: no card is charged.";
inline constexpr const char* checkout_pay = "Pay";
// Two wordings for a received payment: this one says the credits were added, the next one says
// they will be added later.
inline constexpr const char* checkout_paid = "Payment received. Your credits have been added.";
inline constexpr const char* checkout_payment_received = "Payment received. Your credits will be added shortly.";
inline constexpr const char* checkout_close_hint = "You can close this window.";
inline constexpr const char* checkout_missing = "This checkout session does not exist.";

}  // namespace orvanta_service::texts
