/*
 * Stores typed values as rows of key, kind and value in the SQLite save file. Setters go through
 * Write and getters through ReadValue, each of which leases the database, borrows one of its
 * prepared statements and binds the key. The stored kind is compared on reading, so a getter
 * returns only what the matching setter saved. Failures end as false or as the caller's default.
 */
#include "platform/storage/PlayerPrefs.h"

#include <sqlite3.h>

#include <optional>
#include <utility>

#include "platform/Log.h"
#include "platform/storage/Storage.h"
#include "platform/storage/StorageDatabase.h"

namespace {

std::string Quoted(std::string_view key) { return "\"" + std::string(key) + "\""; }

// Binds the key and kind itself and leaves parameter 3 to bindValue, since only the value's SQLite
// type differs between the setters.
template <class Bind>
bool Write(std::string_view key, PrefKind kind, Bind&& bindValue) {
  Storage::Lease lease = Storage::Acquire();
  if (lease.database == nullptr) {
    Log::Error("PlayerPrefs: " + Quoted(key) + " not saved: no save file");
    return false;
  }
  // Declared after the lease, so it is destroyed first, while the database is still held. Keep
  // this order in the other functions too.
  SqliteStatement::Use statement(lease.database->Statement(StorageDatabase::PLAIN_SET));
  statement->BindText(1, key);
  statement->BindInt64(2, static_cast<int64_t>(kind));
  bindValue(*statement);
  if (!statement->Run()) {
    Log::Error("PlayerPrefs: " + Quoted(key) + " not saved: " + statement->ErrorMessage());
    return false;
  }
  return true;
}

// Reads the row of key when it holds `wanted`; `read` takes the value column of the current row.
template <class T, class Read>
std::optional<T> ReadValue(std::string_view key, PrefKind wanted, Read&& read) {
  Storage::Lease lease = Storage::Acquire();
  // A missing database gives none, as an absent key does, and the getter then returns its default.
  if (lease.database == nullptr) return std::nullopt;
  SqliteStatement::Use statement(lease.database->Statement(StorageDatabase::PLAIN_GET));
  statement->BindText(1, key);
  int rc = statement->Step();
  // An absent key is an ordinary case and is not logged.
  if (rc == SQLITE_DONE) return std::nullopt;
  if (rc != SQLITE_ROW) {
    Log::Error("PlayerPrefs: cannot read " + Quoted(key) + ": " + statement->ErrorMessage());
    return std::nullopt;
  }
  // Column 0 holds the kind and column 1 the value.
  auto stored = static_cast<PrefKind>(statement->ColumnInt64(0));
  std::optional<T> value;
  // The value is read only when the kinds match, and read may still refuse it; both cases share
  // the error below. A key saved with SetInt and read with GetFloat ends here with no value.
  if (stored == wanted) value = read(*statement);
  if (!value) {
    Log::Error("PlayerPrefs: " + Quoted(key) + " does not hold " + PrefKindName(wanted) + "; using the default");
  }
  return value;
}

// Shared by both deletes. The statement that deletes everything takes no parameter, so the key is
// bound only for the other one.
bool RunKeyStatement(StorageDatabase::StatementId id, std::string_view key, const char* what) {
  Storage::Lease lease = Storage::Acquire();
  if (lease.database == nullptr) return false;
  SqliteStatement::Use statement(lease.database->Statement(id));
  if (id != StorageDatabase::PLAIN_DELETE_ALL) statement->BindText(1, key);
  if (!statement->Run()) {
    Log::Error(std::string("PlayerPrefs: cannot ") + what + ": " + statement->ErrorMessage());
    return false;
  }
  return true;
}

}  // namespace

bool PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  return Write(key, PrefKind::STRING, [&](SqliteStatement& s) { s.BindText(3, value); });
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  auto value = ReadValue<std::string>(key, PrefKind::STRING, [](SqliteStatement& s) { return s.ColumnText(1); });
  return value ? std::move(*value) : std::string(defaultValue);
}

bool PlayerPrefs::SetInt(std::string_view key, int32_t value) {
  return Write(key, PrefKind::INT, [&](SqliteStatement& s) { s.BindInt64(3, value); });
}

// The column is 64 bits wide, so the range is checked before narrowing: a stored 3000000000 is
// above 2147483647 and gives the default instead of a wrapped number.
int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) {
  auto value = ReadValue<int32_t>(key, PrefKind::INT, [](SqliteStatement& s) -> std::optional<int32_t> {
    int64_t stored = s.ColumnInt64(1);
    if (s.ColumnType(1) != SQLITE_INTEGER || !std::in_range<int32_t>(stored)) return std::nullopt;
    return static_cast<int32_t>(stored);
  });
  return value.value_or(defaultValue);
}

// A float widens to double exactly, so narrowing it again in GetFloat gives back the same value.
bool PlayerPrefs::SetFloat(std::string_view key, float value) {
  return Write(key, PrefKind::FLOAT, [&](SqliteStatement& s) { s.BindDouble(3, value); });
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  auto value = ReadValue<float>(key, PrefKind::FLOAT, [](SqliteStatement& s) -> std::optional<float> {
    // Depending on the column's affinity, SQLite can keep a whole number such as 2.0 as the
    // integer 2, so both numeric types are accepted.
    if (s.ColumnType(1) != SQLITE_FLOAT && s.ColumnType(1) != SQLITE_INTEGER) return std::nullopt;
    return static_cast<float>(s.ColumnDouble(1));
  });
  return value.value_or(defaultValue);
}

// Tests only that a row exists, whatever its kind, so a typed getter may still return its default
// for this key. A read error is logged and counts as absent.
bool PlayerPrefs::HasKey(std::string_view key) {
  Storage::Lease lease = Storage::Acquire();
  if (lease.database == nullptr) return false;
  SqliteStatement::Use statement(lease.database->Statement(StorageDatabase::PLAIN_HAS));
  statement->BindText(1, key);
  int rc = statement->Step();
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    Log::Error("PlayerPrefs: cannot read " + Quoted(key) + ": " + statement->ErrorMessage());
  }
  return rc == SQLITE_ROW;
}

bool PlayerPrefs::DeleteKey(std::string_view key) {
  // The temporary text lives until the call has returned, so passing its c_str is valid.
  return RunKeyStatement(StorageDatabase::PLAIN_DELETE, key, ("delete " + Quoted(key)).c_str());
}

bool PlayerPrefs::DeleteAll() { return RunKeyStatement(StorageDatabase::PLAIN_DELETE_ALL, {}, "delete all values"); }
