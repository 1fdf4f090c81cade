#pragma once
// The service's lasting state in one SQLite file: accounts, token digests, balances, the images index
// and checkout sessions. Every operation is atomic; calls from many threads are serialised.
#include "sqlite_database.hpp"

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace orvanta_service {

struct account {
  std::int64_t id = 0;
  std::string email;
  std::int64_t credits = 0;
};

struct account_login {
  account profile;
  std::string password_hash;
};

struct checkout_session {
  std::string id;
  std::int64_t account_id = 0;
  std::string pack;
  std::int64_t credits = 0;
  bool paid = false;
  bool credited = false;
};

struct credit_result {
  std::int64_t balance = 0;
  std::int64_t added = 0;
};

class service_store {
 public:
  explicit service_store(const std::filesystem::path& database_file);

  // None when an account with that e-mail (compared without letter case) exists.
  std::optional<account> create_account(std::string_view email, std::string_view password_hash);
  std::optional<account_login> find_login(std::string_view email);
  std::optional<account> find_account(std::int64_t account_id);

  // Keeps only the token's digest; the token itself is returned once.
  std::string issue_token(std::int64_t account_id);
  std::optional<account> account_for_token(std::string_view token);

  // The balance left, or none when it was already 0.
  std::optional<std::int64_t> take_one_credit(std::int64_t account_id);

  void add_image(std::string_view image_id, std::int64_t account_id, double age);
  bool has_image(std::string_view image_id);

  void add_checkout(const checkout_session& session);
  std::optional<checkout_session> find_checkout(std::string_view session_id);
  void mark_checkout_paid(std::string_view session_id);
  // Adds the session's credits to its account unless that was done before; paid sessions only.
  credit_result credit_checkout_once(std::string_view session_id);

  std::int64_t balance(std::int64_t account_id);

 private:
  std::int64_t balance_unlocked(std::int64_t account_id);

  std::mutex mutex_;
  sqlite_database db_;
};

}  // namespace orvanta_service
