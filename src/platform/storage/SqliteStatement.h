#pragma once
#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

// One prepared SQLite statement with bound parameters. Owned by the storage database; the
// preference stores borrow it for one call and reset it when done (a statement left mid-step
// would hold a read snapshot open in WAL mode).
class SqliteStatement {
 public:
  SqliteStatement(sqlite3* db, std::string_view sql);  // check IsValid() afterwards
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  bool IsValid() const { return stmt != nullptr; }
  int PrepareResult() const { return prepareResult; }  // SQLite result code of the prepare

  // Parameters are numbered from 1, as in "?1".
  void BindText(int index, std::string_view text);
  void BindBlob(int index, std::string_view bytes);
  void BindInt64(int index, int64_t value);
  void BindDouble(int index, double value);

  // One step; returns the SQLite result code (SQLITE_ROW, SQLITE_DONE or an error).
  int Step();
  // Steps until done; true when every step succeeded.
  bool Run();

  // Columns of the current row, numbered from 0.
  int ColumnType(int column) const;  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL
  int64_t ColumnInt64(int column) const;
  double ColumnDouble(int column) const;
  std::string ColumnText(int column) const;
  std::string ColumnBlob(int column) const;  // raw bytes

  // The connection's last error message, for the log.
  std::string ErrorMessage() const;

  // Resets the statement and clears its bindings.
  void Reset();

  // Resets the borrowed statement when the scope ends, on every path.
  class Use {
   public:
    explicit Use(SqliteStatement& statement_) : statement(statement_) { statement_.Reset(); }
    ~Use() { statement.Reset(); }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;
    SqliteStatement* operator->() { return &statement; }
    SqliteStatement& operator*() { return statement; }

   private:
    SqliteStatement& statement;
  };

 private:
  sqlite3_stmt* stmt = nullptr;
  int prepareResult = 0;
};
