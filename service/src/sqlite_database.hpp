#pragma once
// A thin RAII layer over one SQLite connection: statements with bound values, stepped row by row.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace orvanta_service {

class sqlite_statement {
 public:
  sqlite_statement(sqlite3* db, std::string_view sql);
  ~sqlite_statement();
  sqlite_statement(const sqlite_statement&) = delete;
  sqlite_statement& operator=(const sqlite_statement&) = delete;

  sqlite_statement& bind(int index, std::string_view value);
  sqlite_statement& bind(int index, std::int64_t value);
  sqlite_statement& bind(int index, double value);

  // True while a row is available; false once the statement is done.
  bool step();
  void run() {
    while (step()) {
    }
  }

  std::string text(int column) const;
  std::int64_t integer(int column) const;
  double real(int column) const;

 private:
  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
};

class sqlite_database {
 public:
  explicit sqlite_database(const std::filesystem::path& file);
  ~sqlite_database();
  sqlite_database(const sqlite_database&) = delete;
  sqlite_database& operator=(const sqlite_database&) = delete;

  void execute(std::string_view sql);
  sqlite_statement prepare(std::string_view sql) { return sqlite_statement(db_, sql); }
  int changes() const;

 private:
  sqlite3* db_ = nullptr;
};

// BEGIN IMMEDIATE on construction, COMMIT by commit(), ROLLBACK when left without it.
class sqlite_transaction {
 public:
  explicit sqlite_transaction(sqlite_database& db);
  ~sqlite_transaction();
  void commit();

 private:
  sqlite_database& db_;
  bool done_ = false;
};

}  // namespace orvanta_service
