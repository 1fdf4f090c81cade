/*
 * Sends the requests the tests make to the service, one function per endpoint, each returning the
 * raw result, with json_of to read an answer as JSON or null. The running_service fixture owns a
 * service process on a temporary data folder. Its helpers chain these calls: buy_pack creates a
 * checkout session, takes the id from the returned url and pays it. restart keeps the folder, so
 * the new process sees what the old one stored.
 */
#include "service_calls.hpp"

#include "png_codec.hpp"

namespace service_testing {

httplib::Headers bearer(const std::string& token) { return {{"Authorization", "Bearer " + token}}; }

nlohmann::json json_of(const httplib::Result& result) {
  if (!result) return nullptr;
  // Parsing with exceptions turned off gives a discarded value for a malformed body, which is
  // mapped to null so callers have one failure value.
  auto body = nlohmann::json::parse(result->body, nullptr, false);
  return body.is_discarded() ? nlohmann::json(nullptr) : body;
}

httplib::Result sign_up(httplib::Client& client, const std::string& email, const std::string& password) {
  // Register and login both take the credentials as multipart form fields with no file name or
  // content type.
  return client.Post("/register",
                     httplib::MultipartFormDataItems{{"email", email, "", ""}, {"password", password, "", ""}});
}

httplib::Result sign_in(httplib::Client& client, const std::string& email, const std::string& password) {
  return client.Post("/login",
                     httplib::MultipartFormDataItems{{"email", email, "", ""}, {"password", password, "", ""}});
}

httplib::Result get_me(httplib::Client& client, const std::string& token) { return client.Get("/me", bearer(token)); }

httplib::Result post_age(httplib::Client& client, const std::string& token, const std::string& png,
                         const std::string& age) {
  return client.Post(
      "/age", bearer(token),
      httplib::MultipartFormDataItems{{"file", png, "cropped-portrait.png", "image/png"}, {"age", age, "", ""}});
}

httplib::Result create_checkout(httplib::Client& client, const std::string& token, const nlohmann::json& body) {
  return client.Post("/create-checkout-session", bearer(token), body.dump(), "application/json");
}

httplib::Result confirm_checkout(httplib::Client& client, const std::string& token, const nlohmann::json& body) {
  return client.Post("/confirm-checkout-session", bearer(token), body.dump(), "application/json");
}

httplib::Result pay_checkout(httplib::Client& client, const std::string& session_id) {
  return client.Post("/checkout/" + session_id + "/pay");
}

std::string session_id_of(const std::string& checkout_url) {
  auto at = checkout_url.rfind('/');
  return at == std::string::npos ? "" : checkout_url.substr(at + 1);
}

std::string sample_portrait_png(unsigned width, unsigned height) {
  orvanta_service::rgba_image image{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4)};
  for (unsigned y = 0; y < height; ++y) {
    for (unsigned x = 0; x < width; ++x) {
      // dx and dy measure the pixel from the image centre in units of the oval's half-widths (35%
      // of width, 40% of height), so dx²+dy² <= 1 lies inside the oval; for the default 40×50
      // image the half-widths are 14 and 20 pixels.
      double dx = (x - width / 2.0) / (width * 0.35), dy = (y - height / 2.0) / (height * 0.4);
      bool face = dx * dx + dy * dy <= 1;
      auto p = image.at(x, y);
      p[0] = face ? 224 : 40;
      p[1] = face ? 172 : 90;
      p[2] = face ? 140 : 200;
      p[3] = 255;
    }
  }
  return orvanta_service::encode_png(image);
}

running_service::running_service(bool faults) : faults_(faults) {
  service_ = std::make_unique<service_process>(data_.path(), faults_);
}

void running_service::restart() {
  // Resetting first stops the old process (SIGTERM, then wait) before the new one opens the same
  // data folder.
  service_.reset();
  service_ = std::make_unique<service_process>(data_.path(), faults_);
}

std::string running_service::new_account(const std::string& email) {
  auto cli = client();
  auto address = email.empty() ? "person" + std::to_string(++accounts_made_) + "@example.com" : email;
  auto answer = json_of(sign_up(cli, address, "secret-1"));
  return answer.value("access_token", "");
}

std::string running_service::buy_pack(const std::string& token, const std::string& pack) {
  auto cli = client();
  auto created = json_of(create_checkout(cli, token, {{"pack", pack}}));
  auto session_id = session_id_of(created.value("url", ""));
  pay_checkout(cli, session_id);
  return session_id;
}

std::int64_t running_service::credits_of(const std::string& token) {
  auto cli = client();
  auto me = json_of(get_me(cli, token));
  // A result of -1 means the answer had no user or no credits field, which keeps it apart from a
  // real balance of zero.
  return me.contains("user") ? me["user"].value("credits", std::int64_t{-1}) : -1;
}

void running_service_with_faults::set_faults(const nlohmann::json& settings) {
  auto cli = client();
  auto result = cli.Post("/__faults", settings.dump(), "application/json");
  // The ASSERT_ macros return only from this void helper, so the calling test goes on after a
  // failure unless it checks HasFatalFailure.
  ASSERT_TRUE(result);
  ASSERT_EQ(result->status, 200) << result->body;
}

}  // namespace service_testing
