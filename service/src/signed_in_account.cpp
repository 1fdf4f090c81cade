/*
 * Resolves a request's bearer token to an account through service_store::account_for_token.
 * require_account adds the 401 answer for handlers that need a signed-in user.
 */
#include "signed_in_account.hpp"

#include "http_answers.hpp"
#include "service_texts.hpp"

namespace orvanta_service {

std::optional<account> signed_in_account(const httplib::Request& req, service_store& store) {
  auto token = bearer_token(req);
  // An absent or empty token is refused without a database lookup.
  if (token.empty()) return std::nullopt;
  return store.account_for_token(token);
}

std::optional<account> require_account(const httplib::Request& req, httplib::Response& res, service_store& store) {
  auto found = signed_in_account(req, store);
  if (!found) answer_detail(res, 401, texts::unauthorized);
  return found;
}

}  // namespace orvanta_service
