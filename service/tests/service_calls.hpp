#pragma once
// The requests the page makes, written once for the tests, and a fixture with a running service.
#include "service_process.hpp"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

namespace service_testing {

httplib::Headers bearer(const std::string& token);
nlohmann::json json_of(const httplib::Result& result);  // null when there is no answer or no JSON

httplib::Result sign_up(httplib::Client& client, const std::string& email, const std::string& password);
httplib::Result sign_in(httplib::Client& client, const std::string& email, const std::string& password);
httplib::Result get_me(httplib::Client& client, const std::string& token);
httplib::Result post_age(httplib::Client& client, const std::string& token, const std::string& png,
                         const std::string& age);
httplib::Result create_checkout(httplib::Client& client, const std::string& token, const nlohmann::json& body);
httplib::Result confirm_checkout(httplib::Client& client, const std::string& token, const nlohmann::json& body);
httplib::Result pay_checkout(httplib::Client& client, const std::string& session_id);

// The "cs_" id at the end of a checkout url.
std::string session_id_of(const std::string& checkout_url);

// A small portrait-like PNG: a skin-coloured oval on a blue background.
std::string sample_portrait_png(unsigned width = 40, unsigned height = 50);

class running_service : public ::testing::Test {
 protected:
  explicit running_service(bool faults = false);

  httplib::Client client() { return service_->client(); }
  void restart();

  // Registers a new account and gives its token.
  std::string new_account(const std::string& email = "");
  // Buys a pack on the stand-in checkout (create, then pay) and gives the session id.
  std::string buy_pack(const std::string& token, const std::string& pack);
  std::int64_t credits_of(const std::string& token);

  temp_folder data_;
  std::unique_ptr<service_process> service_;
  bool faults_;
  int accounts_made_ = 0;
};

class running_service_with_faults : public running_service {
 protected:
  running_service_with_faults() : running_service(true) {}
  void set_faults(const nlohmann::json& settings);
};

}  // namespace service_testing
