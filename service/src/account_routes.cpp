/*
 * Adds /register, /login and /me to the server, each sharing the context's store by reference, so
 * the context must outlive the server. Registration and log-in read a non-empty email and password
 * from the form and answer with an access token the store issues, plus the account's user JSON.
 * /me answers with the user JSON of the account require_account finds.
 */
#include "account_rules.hpp"
#include "http_answers.hpp"
#include "password_hash.hpp"
#include "service_routes.hpp"
#include "service_texts.hpp"
#include "signed_in_account.hpp"

#include <algorithm>

namespace orvanta_service {
namespace {

struct credentials {
  std::string email;
  std::string password;
};

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx): "é1234" is 6 bytes but 5
// characters, too short for the minimum of 6.
std::size_t character_count(const std::string& text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xc0) != 0x80; }));
}

std::optional<credentials> read_credentials(const httplib::Request& req, httplib::Response& res) {
  auto email = form_field(req, "email");
  auto password = form_field(req, "password");
  // Answers 400 itself, so callers just return on nullopt.
  if (!email || !password || email->empty() || password->empty()) {
    answer_detail(res, 400, texts::email_and_password_required);
    return std::nullopt;
  }
  return credentials{*email, *password};
}

void answer_signed_in(httplib::Response& res, service_store& store, const account& profile) {
  answer_json(res, 200, {{"access_token", store.issue_token(profile.id)}, {"user", user_json(profile)}});
}

void register_account(const httplib::Request& req, httplib::Response& res, service_store& store) {
  auto given = read_credentials(req, res);
  if (!given) return;
  if (!is_valid_email(given->email)) return answer_detail(res, 400, texts::invalid_email);
  if (character_count(given->password) < minimum_password_length) {
    return answer_detail(res, 400, texts::password_too_short);
  }
  if (store.find_login(given->email)) return answer_detail(res, 409, texts::account_exists);
  auto created = store.create_account(given->email, hash_password(given->password));
  // create_account can still fail after the lookup found nothing; that gets the same 409.
  if (!created) return answer_detail(res, 409, texts::account_exists);
  answer_signed_in(res, store, *created);
}

// Unknown addresses cost the same hashing work as known ones.
const std::string& stand_in_hash() {
  // Hashed once, on first use, then kept.
  static const std::string hash = hash_password("stand-in password for unknown accounts");
  return hash;
}

void log_in(const httplib::Request& req, httplib::Response& res, service_store& store) {
  auto given = read_credentials(req, res);
  if (!given) return;
  auto login = store.find_login(given->email);
  // Verification runs before login is tested, so an unknown address still pays for one hash check;
  // testing login first would skip it.
  bool matches = verify_password(given->password, login ? login->password_hash : stand_in_hash());
  if (!login || !matches) return answer_detail(res, 401, texts::bad_credentials);
  answer_signed_in(res, store, login->profile);
}

}  // namespace

nlohmann::json user_json(const account& profile) { return {{"email", profile.email}, {"credits", profile.credits}}; }

void add_account_routes(httplib::Server& server, service_context& context) {
  auto& store = context.store;
  server.Post("/register",
              [&store](const httplib::Request& req, httplib::Response& res) { register_account(req, res, store); });
  server.Post("/login", [&store](const httplib::Request& req, httplib::Response& res) { log_in(req, res, store); });
  server.Get("/me", [&store](const httplib::Request& req, httplib::Response& res) {
    if (auto profile = require_account(req, res, store)) answer_json(res, 200, {{"user", user_json(*profile)}});
  });
}

}  // namespace orvanta_service
