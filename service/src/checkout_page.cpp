/*
 * Builds the checkout HTML. A fixed page shell with inline style wraps a body showing the
 * merchant, the session's credits and price, the account email, and either a pay form or a paid
 * message. The price and email go through escape_html before they enter the markup, while page and
 * pay_or_paid insert their arguments as they are. The styles are inline because the page's
 * security policy allows inline styles as its only resource, besides posting forms to its own
 * origin.
 */
#include "checkout_page.hpp"

#include "credit_packs.hpp"
#include "service_texts.hpp"

namespace orvanta_service {
namespace {

constexpr std::string_view page_style = R"css(
  body { margin: 0; font-family: system-ui, sans-serif; background: #f6f9fc; color: #1a1f36; }
  main { max-width: 420px; margin: 48px auto; background: #fff; border-radius: 12px; padding: 32px;
         box-shadow: 0 4px 24px rgba(26, 31, 54, 0.12); }
  h1 { font-size: 20px; margin: 0 0 4px; }
  .lock { display: inline-block; position: relative; width: 12px; height: 9px; margin: 0 8px 0 2px;
          background: #30b130; border-radius: 2px; }
  .lock::before { content: ""; position: absolute; left: 2px; top: -6px; width: 4px; height: 5px;
                  border: 2px solid #30b130; border-bottom: 0; border-radius: 4px 4px 0 0; }
  .merchant { color: #697386; margin: 0 0 24px; }
  .line { display: flex; justify-content: space-between; font-size: 18px; padding: 12px 0;
          border-top: 1px solid #e3e8ee; border-bottom: 1px solid #e3e8ee; }
  .account { color: #697386; font-size: 14px; }
  button { width: 100%; margin-top: 24px; padding: 14px; font-size: 16px; border: 0; border-radius: 8px;
           background: #635bff; color: #fff; cursor: pointer; }
  .paid { margin-top: 24px; padding: 14px; border-radius: 8px; background: #e7f8ec; color: #1e7b34; }
  .note { color: #8792a2; font-size: 12px; margin-top: 16px; }
)css";

// body is inserted unescaped, so callers pass markup that is already escaped; the title appears
// both in the tab and as the heading.
std::string page(std::string_view body) {
  std::string html = "<!doctype html><html lang=\"en\"><head><meta charset=\"utf-8\"><title>";
  html += texts::checkout_title;
  html += "</title><style>";
  html += page_style;
  html += "</style></head><body><main><h1><span class=\"lock\"></span>";
  html += texts::checkout_title;
  html += "</h1>";
  html += body;
  html += "</main></body></html>";
  return html;
}

// An unpaid session gets a form posting to /checkout/<id>/pay. A paid one shows one of two texts,
// depending on whether the credits have been added yet, which differs while credits are held back
// until confirmation.
std::string pay_or_paid(const checkout_session& session) {
  if (!session.paid) {
    return "<form method=\"post\" action=\"/checkout/" + session.id + "/pay\"><button type=\"submit\">" +
           texts::checkout_pay + "</button></form>";
  }
  std::string message = "<p class=\"paid\">";
  message += session.credited ? texts::checkout_paid : texts::checkout_payment_received;
  message += "</p><p class=\"note\">";
  message += texts::checkout_close_hint;
  message += "</p>";
  return message;
}

}  // namespace

// Replaces the five characters that can end a text or attribute value in HTML with entities, and
// copies every other byte as is, including non-ASCII UTF-8. Example: a<b&"c" becomes
// a&lt;b&amp;&quot;c&quot;.
std::string escape_html(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      // clang-format off
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
        // clang-format on
    }
  }
  return out;
}

// The credits line uses the count stored in the session; the pack is looked up only for its price,
// which stays empty if the name matches no pack.
std::string checkout_page(const checkout_session& session, std::string_view email) {
  auto pack = find_credit_pack(session.pack);
  std::string price = pack ? std::string(pack->price) : "";
  std::string body = "<p class=\"merchant\">";
  body += texts::checkout_merchant;
  body += "</p><div class=\"line\"><span>" + std::to_string(session.credits) + " credits</span><strong>" +
          escape_html(price) + "</strong></div>";
  body += "<p class=\"account\">" + escape_html(email) + "</p>";
  body += pay_or_paid(session);
  body += "<p class=\"note\">";
  body += texts::checkout_test_note;
  body += "</p>";
  return page(body);
}

// Shown with status 404 when the session id is unknown.
std::string missing_checkout_page() { return page(std::string("<p>") + texts::checkout_missing + "</p>"); }

}  // namespace orvanta_service
