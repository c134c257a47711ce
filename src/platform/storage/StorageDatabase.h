#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/storage/SqliteStatement.h"

struct sqlite3;

// What a stored preference holds. The numbers are written to disk: never renumber.
enum class PrefKind : int { STRING = 1, INT = 2, FLOAT = 3, LONG = 4 };

const char* PrefKindName(PrefKind kind);  // "a string", "an int", ... for log lines

// The save database file: the plain and the tamper-resistant preference tables, and the
// installation secret the tamper-resistant values are signed with. Shared by PlayerPrefs and
// SecurePrefs through Storage, which serialises access.
class StorageDatabase {
 public:
  static constexpr const char* FILE_NAME = "save.db";
  static constexpr int SCHEMA_VERSION = 1;
  static constexpr size_t SECRET_BYTES = 32;
  static constexpr size_t MAC_BYTES = 32;          // HMAC-SHA256
  static constexpr int BUSY_TIMEOUT_MS = 3000;     // another game instance writing, in milliseconds

  enum StatementId {
    PLAIN_GET,
    PLAIN_SET,
    PLAIN_HAS,
    PLAIN_DELETE,
    PLAIN_DELETE_ALL,
    SECURE_GET,
    SECURE_SET,
    SECURE_DELETE,
    SECURE_DELETE_ALL,
    STATEMENT_COUNT
  };

  // Opens dir/save.db, creating it when missing. A damaged file (not a database, failing its
  // integrity check, or laid out differently) is renamed "save.db.corrupt-yyyymmdd-hhmmss" and a
  // fresh one is made, with one error line. Null when no database can be used in dir (logged).
  static std::unique_ptr<StorageDatabase> Open(const std::string& dir);

  ~StorageDatabase();
  StorageDatabase(const StorageDatabase&) = delete;
  StorageDatabase& operator=(const StorageDatabase&) = delete;

  SqliteStatement& Statement(StatementId id) { return *statements[id]; }
  // Key of the value signatures: derived from the installation secret, never logged.
  const std::array<unsigned char, MAC_BYTES>& MacKey() const { return macKey; }
  const std::string& Path() const { return path; }

 private:
  enum class OpenResult { OK, DAMAGED, FAILED };

  explicit StorageDatabase(std::string path_) : path(std::move(path_)) {}
  OpenResult TryOpen(std::string* reason);
  OpenResult Classify(int resultCode, const std::string& what, std::string* reason) const;
  // Reads the layout and the secret; *empty when the file holds no tables yet.
  OpenResult CheckSchema(std::array<unsigned char, SECRET_BYTES>& secret, bool* empty, std::string* reason);
  OpenResult CreateSchema(std::array<unsigned char, SECRET_BYTES>& secret, std::string* reason);
  void CloseHandle();

  std::string path;
  sqlite3* db = nullptr;
  std::vector<std::unique_ptr<SqliteStatement>> statements;
  std::array<unsigned char, MAC_BYTES> macKey{};
};
