// Checkout sessions. Credits of a session are added exactly once: "Pay" stands for the payment
// provider taking the money and telling the service, so it adds them at once (the page's balance poll
// then sees them); a later confirmation finds them added and answers credits_added 0. When the fault
// switch holds them back, "Pay" only marks the session paid and the first confirmation adds them.
// Both ways go through service_store::credit_checkout_once.
#include "checkout_page.hpp"
#include "credit_packs.hpp"
#include "http_answers.hpp"
#include "secure_random.hpp"
#include "service_routes.hpp"
#include "service_texts.hpp"
#include "signed_in_account.hpp"

namespace orvanta_service {
namespace {

// Session ids are this prefix followed by random hex, which stays within the character set that
// session_path accepts.
constexpr const char* session_id_prefix = "cs_test_";
constexpr std::size_t session_id_bytes = 24;
// The capture group is the whole id, cs_ prefix included, so matches[1] can go straight to the
// store.
constexpr const char* session_path = R"(/checkout/(cs_[A-Za-z0-9_]{1,128}))";

// When require_account returns none it has already answered, so the handler just stops. The pack
// must be sent as a string name: a JSON number such as 30 does not match and gets the 400 for an
// unknown pack.
void create_session(const httplib::Request& req, httplib::Response& res, service_context& context) {
  auto profile = require_account(req, res, context.store);
  if (!profile) return;
  auto body = json_object_body(req);
  if (!body) return answer_detail(res, 400, texts::invalid_json);
  auto pack_value = body->value("pack", nlohmann::json());
  auto pack = pack_value.is_string() ? find_credit_pack(pack_value.get<std::string>()) : std::nullopt;
  if (!pack) return answer_detail(res, 400, texts::unknown_pack);
  // The session stores the pack's name and credit count at creation, and the checkout page shows
  // this stored count.
  checkout_session session{session_id_prefix + random_hex(session_id_bytes), profile->id, std::string(pack->name),
                           pack->credits};
  context.store.add_checkout(session);
  answer_json(res, 200, {{"url", context.base_url + "/checkout/" + session.id}});
}

// The page gets a policy allowing only inline styles and form posts to its own origin, plus
// no-store, so a reload after paying fetches the current state.
void answer_checkout_html(httplib::Response& res, int status, const std::string& html) {
  res.status = status;
  res.set_header("Content-Security-Policy", checkout_page_security_policy);
  res.set_header("Cache-Control", "no-store");
  res.set_content(html, "text/html; charset=utf-8");
}

// Needs no sign-in: the session id in the path is the only key. A missing owner account shows an
// empty email rather than failing.
void show_session(const httplib::Request& req, httplib::Response& res, service_context& context) {
  auto session = context.store.find_checkout(req.matches[1].str());
  if (!session) return answer_checkout_html(res, 404, missing_checkout_page());
  auto owner = context.store.find_account(session->account_id);
  answer_checkout_html(res, 200, checkout_page(*session, owner ? owner->email : ""));
}

// With no fault switch in the context this is false, so the credits are added at Pay.
bool credits_held_back(service_context& context) {
  return context.faults && context.faults->current().defer_checkout_credits;
}

void pay_session(const httplib::Request& req, httplib::Response& res, service_context& context) {
  // No signed-in account is checked here; the session only has to exist. It is marked paid even
  // when credits are held back, which is what lets a later confirm_session pass its paid check.
  const std::string session_id = req.matches[1];
  if (!context.store.find_checkout(session_id)) return answer_checkout_html(res, 404, missing_checkout_page());
  context.store.mark_checkout_paid(session_id);
  if (!credits_held_back(context)) context.store.credit_checkout_once(session_id);
  // 303 turns the form's POST into a GET of the session page, so reloading that page does not post
  // again.
  res.set_redirect("/checkout/" + session_id, 303);
}

// The session must belong to the signed-in account. Another account's session gets the same 404 as
// an unknown id, so its existence is not revealed. An unpaid session gets 409 and nothing is
// credited.
void confirm_session(const httplib::Request& req, httplib::Response& res, service_context& context) {
  auto profile = require_account(req, res, context.store);
  if (!profile) return;
  auto body = json_object_body(req);
  if (!body) return answer_detail(res, 400, texts::invalid_json);
  auto id = body->value("session_id", nlohmann::json());
  if (!id.is_string() || id.get<std::string>().empty()) return answer_detail(res, 400, texts::session_id_required);
  auto session = context.store.find_checkout(id.get<std::string>());
  if (!session || session->account_id != profile->id) return answer_detail(res, 404, texts::unknown_session);
  if (!session->paid) return answer_detail(res, 409, texts::session_unpaid);
  auto credited = context.store.credit_checkout_once(session->id);
  // credits_added is 0 when Pay already added them; credits is the balance returned by this call.
  answer_json(res, 200, {{"credits", credited.balance}, {"credits_added", credited.added}});
}

}  // namespace

void add_checkout_routes(httplib::Server& server, service_context& context) {
  server.Post("/create-checkout-session",
              [&context](const httplib::Request& req, httplib::Response& res) { create_session(req, res, context); });
  server.Post("/confirm-checkout-session",
              [&context](const httplib::Request& req, httplib::Response& res) { confirm_session(req, res, context); });
  server.Get(session_path,
             [&context](const httplib::Request& req, httplib::Response& res) { show_session(req, res, context); });
  // The pay route reuses the same pattern, so its matches[1] is also the session id.
  server.Post(std::string(session_path) + "/pay",
              [&context](const httplib::Request& req, httplib::Response& res) { pay_session(req, res, context); });
}

}  // namespace orvanta_service
