/*
 * Implements service_store over one SQLite connection, and the constructor applies the schema on
 * every start. Each public method holds mutex_ for all its database work. Steps that read after
 * writing, or that change two rows, run inside a sqlite_transaction that rolls back if left early.
 * Tokens are stored only as SHA-256 hex, so lookups hash the presented token first.
 * balance_unlocked serves callers that already hold the lock, since std::mutex is not recursive.
 */
#include "service_store.hpp"

#include "secure_random.hpp"

namespace orvanta_service {
namespace {

// 32 random bytes, handed out as a 64-character hex token.
constexpr std::size_t token_bytes = 32;

// Every statement uses IF NOT EXISTS, so rerunning it on an existing file keeps its data. COLLATE
// NOCASE on email makes the UNIQUE check and every email comparison ignore letter case. The CHECK
// on credits makes any update below zero fail.
constexpr const char* schema = R"sql(
  PRAGMA journal_mode = WAL;
  PRAGMA foreign_keys = ON;
  CREATE TABLE IF NOT EXISTS accounts (
    id INTEGER PRIMARY KEY,
    email TEXT NOT NULL UNIQUE COLLATE NOCASE,
    password_hash TEXT NOT NULL,
    credits INTEGER NOT NULL DEFAULT 0 CHECK (credits >= 0),
    created_at INTEGER NOT NULL DEFAULT (strftime('%s', 'now'))
  );
  CREATE TABLE IF NOT EXISTS tokens (
    token_sha256 TEXT PRIMARY KEY,
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    created_at INTEGER NOT NULL DEFAULT (strftime('%s', 'now'))
  );
  CREATE TABLE IF NOT EXISTS images (
    id TEXT PRIMARY KEY,
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    age REAL NOT NULL,
    created_at INTEGER NOT NULL DEFAULT (strftime('%s', 'now'))
  );
  CREATE TABLE IF NOT EXISTS checkout_sessions (
    id TEXT PRIMARY KEY,
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    pack TEXT NOT NULL,
    credits INTEGER NOT NULL,
    paid INTEGER NOT NULL DEFAULT 0,
    credited INTEGER NOT NULL DEFAULT 0,
    created_at INTEGER NOT NULL DEFAULT (strftime('%s', 'now'))
  );
)sql";

// Reads id, email and credits from three consecutive columns starting at first_column.
account read_account(const sqlite_statement& row, int first_column) {
  return account{row.integer(first_column), row.text(first_column + 1), row.integer(first_column + 2)};
}

}  // namespace

service_store::service_store(const std::filesystem::path& database_file) : db_(database_file) { db_.execute(schema); }

std::optional<account> service_store::create_account(std::string_view email, std::string_view password_hash) {
  std::lock_guard lock(mutex_);
  // OR IGNORE turns a duplicate e-mail into zero changed rows instead of an error, which the next
  // check reads as an existing account.
  db_.prepare("INSERT OR IGNORE INTO accounts (email, password_hash) VALUES (?, ?)")
      .bind(1, email)
      .bind(2, password_hash)
      .run();
  if (db_.changes() == 0) return std::nullopt;
  // Looked up by the e-mail as given; the NOCASE collation finds the row just inserted.
  auto row = db_.prepare("SELECT id, email, credits FROM accounts WHERE email = ?");
  row.bind(1, email);
  if (!row.step()) return std::nullopt;
  return read_account(row, 0);
}

std::optional<account_login> service_store::find_login(std::string_view email) {
  std::lock_guard lock(mutex_);
  auto row = db_.prepare("SELECT id, email, credits, password_hash FROM accounts WHERE email = ?");
  row.bind(1, email);
  if (!row.step()) return std::nullopt;
  return account_login{read_account(row, 0), row.text(3)};
}

std::optional<account> service_store::find_account(std::int64_t account_id) {
  std::lock_guard lock(mutex_);
  auto row = db_.prepare("SELECT id, email, credits FROM accounts WHERE id = ?");
  row.bind(1, account_id);
  if (!row.step()) return std::nullopt;
  return read_account(row, 0);
}

std::string service_store::issue_token(std::int64_t account_id) {
  // Generated before taking the lock. Only its digest reaches the table, so the plain token exists
  // only in the return value.
  auto token = random_hex(token_bytes);
  std::lock_guard lock(mutex_);
  db_.prepare("INSERT INTO tokens (token_sha256, account_id) VALUES (?, ?)")
      .bind(1, sha256_hex(token))
      .bind(2, account_id)
      .run();
  return token;
}

std::optional<account> service_store::account_for_token(std::string_view token) {
  // Hashed outside the lock; an unknown token matches no digest and gives none.
  auto digest = sha256_hex(token);
  std::lock_guard lock(mutex_);
  auto row = db_.prepare(
      "SELECT a.id, a.email, a.credits FROM tokens t JOIN accounts a ON a.id = t.account_id "
      "WHERE t.token_sha256 = ?");
  row.bind(1, digest);
  if (!row.step()) return std::nullopt;
  return read_account(row, 0);
}

std::optional<std::int64_t> service_store::take_one_credit(std::int64_t account_id) {
  std::lock_guard lock(mutex_);
  sqlite_transaction transaction(db_);
  // The credits > 0 guard leaves the row untouched at zero; e.g. a balance of 1 becomes 0 on the
  // first call and the second call returns none. Returning early lets the transaction's destructor
  // roll back.
  db_.prepare("UPDATE accounts SET credits = credits - 1 WHERE id = ? AND credits > 0").bind(1, account_id).run();
  if (db_.changes() == 0) return std::nullopt;
  auto left = balance_unlocked(account_id);
  transaction.commit();
  return left;
}

void service_store::add_image(std::string_view image_id, std::int64_t account_id, double age) {
  std::lock_guard lock(mutex_);
  db_.prepare("INSERT INTO images (id, account_id, age) VALUES (?, ?, ?)")
      .bind(1, image_id)
      .bind(2, account_id)
      .bind(3, age)
      .run();
}

bool service_store::has_image(std::string_view image_id) {
  std::lock_guard lock(mutex_);
  auto row = db_.prepare("SELECT 1 FROM images WHERE id = ?");
  row.bind(1, image_id);
  // True when a row exists; the primary key allows one at most.
  return row.step();
}

void service_store::add_checkout(const checkout_session& session) {
  std::lock_guard lock(mutex_);
  db_.prepare("INSERT INTO checkout_sessions (id, account_id, pack, credits) VALUES (?, ?, ?, ?)")
      .bind(1, session.id)
      .bind(2, session.account_id)
      .bind(3, session.pack)
      .bind(4, session.credits)
      .run();
}

std::optional<checkout_session> service_store::find_checkout(std::string_view session_id) {
  std::lock_guard lock(mutex_);
  auto row = db_.prepare("SELECT id, account_id, pack, credits, paid, credited FROM checkout_sessions WHERE id = ?");
  row.bind(1, session_id);
  if (!row.step()) return std::nullopt;
  return checkout_session{row.text(0),    row.integer(1),      row.text(2),
                          row.integer(3), row.integer(4) != 0, row.integer(5) != 0};
}

void service_store::mark_checkout_paid(std::string_view session_id) {
  std::lock_guard lock(mutex_);
  db_.prepare("UPDATE checkout_sessions SET paid = 1 WHERE id = ?").bind(1, session_id).run();
}

// The lock and one IMMEDIATE transaction cover the check and both updates, so two confirmations of
// the same session cannot both add its credits.
credit_result service_store::credit_checkout_once(std::string_view session_id) {
  std::lock_guard lock(mutex_);
  sqlite_transaction transaction(db_);
  auto row = db_.prepare("SELECT account_id, credits, paid, credited FROM checkout_sessions WHERE id = ?");
  row.bind(1, session_id);
  // An unknown session gives balance 0 and added 0; the transaction rolls back on return.
  if (!row.step()) return {};
  auto account_id = row.integer(0);
  auto credits = row.integer(1);
  // Due only when paid and not yet credited; e.g. a paid 100-credit session adds 100 on the first
  // call and 0 on every later one, and each call still reports the current balance.
  bool due = row.integer(2) != 0 && row.integer(3) == 0;
  credit_result result;
  if (due) {
    // The credited flag is set in the same transaction as the balance increase, so neither change
    // can land without the other.
    db_.prepare("UPDATE checkout_sessions SET credited = 1 WHERE id = ?").bind(1, session_id).run();
    db_.prepare("UPDATE accounts SET credits = credits + ? WHERE id = ?").bind(1, credits).bind(2, account_id).run();
    result.added = credits;
  }
  result.balance = balance_unlocked(account_id);
  transaction.commit();
  return result;
}

std::int64_t service_store::balance(std::int64_t account_id) {
  std::lock_guard lock(mutex_);
  return balance_unlocked(account_id);
}

std::int64_t service_store::balance_unlocked(std::int64_t account_id) {
  auto row = db_.prepare("SELECT credits FROM accounts WHERE id = ?");
  row.bind(1, account_id);
  // A missing account reads as balance 0 rather than failing.
  return row.step() ? row.integer(0) : 0;
}

}  // namespace orvanta_service
