/*
 * Wraps the SQLite C API and turns every failing call into a std::runtime_error carrying the
 * sqlite3_errmsg text. sqlite_database owns one connection opened in full-mutex mode with a
 * five-second busy timeout. prepare hands out sqlite_statement objects that finalize on
 * destruction. sqlite_transaction brackets work in BEGIN IMMEDIATE and rolls back when commit is
 * not reached.
 */
#include "sqlite_database.hpp"

#include <sqlite3.h>

#include <stdexcept>

namespace orvanta_service {
namespace {

[[noreturn]] void fail(sqlite3* db, std::string_view what) {
  throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

}  // namespace

sqlite_statement::sqlite_statement(sqlite3* db, std::string_view sql) : db_(db) {
  if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr) != SQLITE_OK) {
    fail(db_, "prepare");
  }
}

sqlite_statement::~sqlite_statement() { sqlite3_finalize(statement_); }

sqlite_statement& sqlite_statement::bind(int index, std::string_view value) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes now, since the string_view may point into a
  // temporary that ends before step.
  if (sqlite3_bind_text(statement_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT) !=
      SQLITE_OK) {
    fail(db_, "bind");
  }
  return *this;
}

sqlite_statement& sqlite_statement::bind(int index, std::int64_t value) {
  if (sqlite3_bind_int64(statement_, index, value) != SQLITE_OK) fail(db_, "bind");
  return *this;
}

sqlite_statement& sqlite_statement::bind(int index, double value) {
  if (sqlite3_bind_double(statement_, index, value) != SQLITE_OK) fail(db_, "bind");
  return *this;
}

bool sqlite_statement::step() {
  int result = sqlite3_step(statement_);
  if (result == SQLITE_ROW) return true;
  if (result == SQLITE_DONE) return false;
  // Any other result, such as a constraint violation or busy after the timeout, throws; fail never
  // returns.
  fail(db_, "step");
}

std::string sqlite_statement::text(int column) const {
  auto bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
  // A NULL column gives a null pointer and becomes an empty string. The explicit byte count keeps
  // text that contains zero bytes intact.
  return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))) : "";
}

std::int64_t sqlite_statement::integer(int column) const { return sqlite3_column_int64(statement_, column); }

double sqlite_statement::real(int column) const { return sqlite3_column_double(statement_, column); }

sqlite_database::sqlite_database(const std::filesystem::path& file) {
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    // The handle can exist even when opening fails and must still be closed; a null handle means
    // allocation failed.
    std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    throw std::runtime_error("cannot open " + file.string() + ": " + message);
  }
  // Waits up to 5000 ms for another connection's lock before a statement reports busy.
  sqlite3_busy_timeout(db_, 5000);
}

sqlite_database::~sqlite_database() { sqlite3_close(db_); }

void sqlite_database::execute(std::string_view sql) {
  // Copied because sqlite3_exec needs a zero-terminated string, which a string_view does not
  // guarantee.
  std::string text(sql);
  if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) fail(db_, "execute");
}

int sqlite_database::changes() const { return sqlite3_changes(db_); }

// IMMEDIATE takes the write lock at once, so no other connection can write between the
// transaction's reads and its commit.
sqlite_transaction::sqlite_transaction(sqlite_database& db) : db_(db) { db_.execute("BEGIN IMMEDIATE"); }

sqlite_transaction::~sqlite_transaction() {
  if (!done_) {
    // Rollback errors are swallowed because this destructor may run during exception unwinding,
    // where a throw would terminate.
    try {
      db_.execute("ROLLBACK");
    } catch (...) {
    }
  }
}

void sqlite_transaction::commit() {
  db_.execute("COMMIT");
  done_ = true;
}

}  // namespace orvanta_service
