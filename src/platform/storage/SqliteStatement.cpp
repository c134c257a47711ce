/*
 * Carries one SQLite statement from compiling through binding, stepping and reading columns to its
 * reset. Bound text and blobs are copied by SQLite (SQLITE_TRANSIENT) and column values are
 * returned as own strings, so neither side depends on the other's buffers. A column is valid only
 * while Step() has just returned SQLITE_ROW.
 */
#include "platform/storage/SqliteStatement.h"

#include <sqlite3.h>

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) {
  prepareResult = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                                     nullptr);
  if (prepareResult != SQLITE_OK) {
    sqlite3_finalize(stmt);
    stmt = nullptr;
  }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt); }

void SqliteStatement::BindText(int index, std::string_view text) {
  sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void SqliteStatement::BindBlob(int index, std::string_view bytes) {
  sqlite3_bind_blob64(stmt, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
}

void SqliteStatement::BindInt64(int index, int64_t value) { sqlite3_bind_int64(stmt, index, value); }

void SqliteStatement::BindDouble(int index, double value) { sqlite3_bind_double(stmt, index, value); }

int SqliteStatement::Step() { return sqlite3_step(stmt); }

bool SqliteStatement::Run() {
  int rc;
  // Rows are discarded. Any code other than SQLITE_DONE, such as SQLITE_BUSY, ends the loop and
  // gives false.
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
  }
  return rc == SQLITE_DONE;
}

int SqliteStatement::ColumnType(int column) const { return sqlite3_column_type(stmt, column); }

int64_t SqliteStatement::ColumnInt64(int column) const { return sqlite3_column_int64(stmt, column); }

double SqliteStatement::ColumnDouble(int column) const { return sqlite3_column_double(stmt, column); }

std::string SqliteStatement::ColumnText(int column) const {
  const unsigned char* text = sqlite3_column_text(stmt, column);
  // Ask for the size after the text: fetching the text may convert the value to UTF-8, which
  // changes its byte count.
  int size = sqlite3_column_bytes(stmt, column);
  if (text == nullptr || size <= 0) return {};
  return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size));
}

std::string SqliteStatement::ColumnBlob(int column) const {
  const void* bytes = sqlite3_column_blob(stmt, column);
  int size = sqlite3_column_bytes(stmt, column);
  if (bytes == nullptr || size <= 0) return {};
  return std::string(static_cast<const char*>(bytes), static_cast<size_t>(size));
}

std::string SqliteStatement::ErrorMessage() const { return sqlite3_errmsg(sqlite3_db_handle(stmt)); }

void SqliteStatement::Reset() {
  sqlite3_reset(stmt);
  // sqlite3_reset keeps the bound values; clearing them sets each parameter to NULL, so nothing
  // carries over to the next use.
  sqlite3_clear_bindings(stmt);
}
