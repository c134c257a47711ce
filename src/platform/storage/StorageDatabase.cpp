/*
 * Opens the save database and sorts the outcome into usable, damaged or failed. Open runs TryOpen,
 * which checks the file with reads only, switches on the journal, creates the tables in an empty
 * file, derives the signing key and prepares the statements, in that order. A damaged result moves
 * the file aside and tries once more with a fresh one; a failed result leaves the file where it
 * is. CheckSchema and CreateSchema both hand back the installation secret, from which the key is
 * made.
 */
#include "platform/storage/StorageDatabase.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <sqlite3.h>

#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/Log.h"
#include "platform/WallClock.h"

namespace fs = std::filesystem;

namespace {

// Exact table definitions: a file whose tables read differently was not written by this game.
constexpr const char* TABLE_SQL[][2] = {
    {"meta", "CREATE TABLE meta(name TEXT PRIMARY KEY NOT NULL, value)"},
    {"prefs", "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)"},
    {"secure_prefs",
     "CREATE TABLE secure_prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value TEXT NOT NULL, "
     "mac BLOB NOT NULL)"},
};

// Same order as StatementId: TryOpen prepares these in sequence and Statement(id) indexes the
// result, so an entry added or moved here needs the same change in the enum.
constexpr const char* STATEMENT_SQL[StorageDatabase::STATEMENT_COUNT] = {
    "SELECT kind, value FROM prefs WHERE key = ?1",
    "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)",
    "SELECT 1 FROM prefs WHERE key = ?1",
    "DELETE FROM prefs WHERE key = ?1",
    "DELETE FROM prefs",
    "SELECT kind, value, mac FROM secure_prefs WHERE key = ?1",
    "INSERT OR REPLACE INTO secure_prefs(key, kind, value, mac) VALUES(?1, ?2, ?3, ?4)",
    "DELETE FROM secure_prefs WHERE key = ?1",
    "DELETE FROM secure_prefs",
};

// Mixed into the installation secret, so the save file alone is not enough to sign a value.
constexpr unsigned char MAC_PEPPER[] = {0x5e, 0x1d, 0x93, 0xc4, 0x27, 0xa8, 0x6f, 0x0b, 0xd2, 0x41, 0x8e,
                                        0x7c, 0x35, 0xf9, 0x60, 0x1a, 0xb7, 0x2d, 0xe4, 0x58, 0x0f, 0xc6,
                                        0x93, 0x7a, 0x21, 0xdd, 0x4b, 0x86, 0x3e, 0xf1, 0x09, 0x6c};

// UTC "yyyymmdd-hhmmss" of the wall clock.
std::string TimeStamp() {
  int64_t ms = WallClock::NowMs();
  // Rounds down to whole seconds for times before 1970 too: 1999 ms gives 1, while -1 ms gives
  // -(1000 / 1000) = -1, where plain division would give 0.
  int64_t seconds = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
  std::time_t t = static_cast<std::time_t>(seconds);
  std::tm parts{};
  gmtime_r(&t, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
  return text;
}

// Keeps the damaged file (and its journal) under a new name that no earlier one has taken.
bool MoveAside(const std::string& path, std::string* movedTo, std::string* error) {
  std::string base = path + ".corrupt-" + TimeStamp();
  std::string target = base;
  std::error_code ec;
  // A second file moved within the same second gets "-2", the next "-3". A leftover "-wal" also
  // counts as taken, so the journal renamed below cannot replace an earlier one.
  for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n) target = base + "-" + std::to_string(n);
  fs::rename(path, target, ec);
  if (ec) {
    *error = ec.message();
    return false;
  }
  // A stale journal beside a fresh file would be replayed into it.
  for (const char* suffix : {"-wal", "-journal"}) {
    if (!fs::exists(path + suffix, ec)) continue;
    fs::rename(path + suffix, target + suffix, ec);
    // When a journal cannot be renamed it is deleted instead, because it must not stay next to the
    // new file.
    if (ec) fs::remove(path + suffix, ec);
  }
  // The "-shm" file is only an index over the journal that SQLite rebuilds, so it is not kept.
  fs::remove(path + "-shm", ec);
  *movedTo = target;
  return true;
}

// Wiped from memory on every way out.
struct SecretBytes {
  std::array<unsigned char, StorageDatabase::SECRET_BYTES> bytes{};
  // OPENSSL_cleanse is used because the compiler may drop an ordinary memset on memory that is
  // about to go away.
  ~SecretBytes() { OPENSSL_cleanse(bytes.data(), bytes.size()); }
};

}  // namespace

const char* PrefKindName(PrefKind kind) {
  switch (kind) {
    case PrefKind::STRING: return "a string";
    case PrefKind::INT: return "an int";
    case PrefKind::FLOAT: return "a float";
    case PrefKind::LONG: return "a long";
  }
  // Reached when the number is none of the enumerators, which a cast from a stored integer can
  // produce.
  return "an unknown kind";
}

std::unique_ptr<StorageDatabase> StorageDatabase::Open(const std::string& dir) {
  std::error_code ec;
  // The error code is not examined: if the folder cannot be made, opening the file in it fails and
  // that reason is logged.
  fs::create_directories(dir, ec);
  std::string path = (fs::path(dir) / FILE_NAME).string();
  // The second attempt runs only after a damaged file was moved aside. If that one is reported
  // damaged as well, it is not moved again and Open returns null.
  for (int attempt = 0; attempt < 2; ++attempt) {
    std::unique_ptr<StorageDatabase> database(new StorageDatabase(path));
    std::string reason;
    OpenResult result = database->TryOpen(&reason);
    if (result == OpenResult::OK) {
      Log::Info("Storage: using " + path);
      return database;
    }
    database.reset();  // the file must be closed before it can be moved
    if (result == OpenResult::DAMAGED && attempt == 0) {
      std::string movedTo;
      std::string error;
      if (MoveAside(path, &movedTo, &error)) {
        Log::Error("Storage: " + path + " was damaged (" + reason + "); kept it as " + movedTo +
                   " and started a fresh save file");
        continue;
      }
      Log::Error("Storage: " + path + " is damaged (" + reason + ") and could not be moved aside (" + error +
                 "); saved data will not be kept");
      return nullptr;
    }
    Log::Error("Storage: cannot use " + path + " (" + reason + "); saved data will not be kept");
    return nullptr;
  }
  return nullptr;
}

StorageDatabase::~StorageDatabase() {
  CloseHandle();
  OPENSSL_cleanse(macKey.data(), macKey.size());
}

void StorageDatabase::CloseHandle() {
  // Statements go first: sqlite3_close_v2 keeps the connection, and with it the file, open until
  // its last statement is finalized.
  statements.clear();
  if (db != nullptr) sqlite3_close_v2(db);
  db = nullptr;
}

StorageDatabase::OpenResult StorageDatabase::Classify(int resultCode, const std::string& what,
                                                      std::string* reason) const {
  *reason = what + ": " + (db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(resultCode));
  // The low byte of an extended result code is the primary code: SQLITE_CORRUPT_INDEX is 779, and
  // 779 & 0xff is 11, SQLITE_CORRUPT. Only corruption and "not a database" allow the file to be
  // replaced; a busy, full or read-only disk must not cost the player the save.
  int primary = resultCode & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? OpenResult::DAMAGED : OpenResult::FAILED;
}

StorageDatabase::OpenResult StorageDatabase::TryOpen(std::string* reason) {
  // NOMUTEX leaves the connection without a lock of its own, so calls must be serialised from
  // outside, as Storage does with its mutex.
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  if (rc != SQLITE_OK) return Classify(rc, "open", reason);
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);

  // Only reads until the file is known to be ours: a file that is moved aside stays as it was.
  {
    // SQLite reads the file lazily, so one that is no database usually passes the open and is
    // first noticed here. An intact file yields a single row, "ok"; otherwise the first row
    // describes a problem.
    SqliteStatement check(db, "PRAGMA quick_check");
    if (!check.IsValid()) return Classify(check.PrepareResult(), "integrity check", reason);
    rc = check.Step();
    if (rc != SQLITE_ROW) return Classify(rc, "integrity check", reason);
    std::string verdict = check.ColumnText(0);
    if (verdict != "ok") {
      *reason = "integrity check: " + verdict;
      return OpenResult::DAMAGED;
    }
  }
  SecretBytes secret;
  bool empty = false;
  OpenResult result = CheckSchema(secret.bytes, &empty, reason);
  if (result != OpenResult::OK) return result;

  {
    SqliteStatement journal(db, "PRAGMA journal_mode=WAL");
    if (!journal.IsValid()) return Classify(journal.PrepareResult(), "journal", reason);
    rc = journal.Step();
    if (rc != SQLITE_ROW) return Classify(rc, "journal", reason);
    std::string mode = journal.ColumnText(0);
    if (mode != "wal") Log::Info("Storage: write-ahead journal unavailable here, using " + mode);
  }
  // Each write is on disk before it returns.
  rc = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return Classify(rc, "synchronous", reason);

  if (empty) {
    result = CreateSchema(secret.bytes, reason);
    if (result != OpenResult::OK) return result;
  }

  unsigned int macLength = 0;
  // The pepper is the HMAC key and the secret its message; the 32-byte result signs the values.
  // Changing either one gives another key, and signatures already stored would no longer match.
  unsigned char* mac = HMAC(EVP_sha256(), MAC_PEPPER, sizeof MAC_PEPPER, secret.bytes.data(), secret.bytes.size(),
                            macKey.data(), &macLength);
  if (mac == nullptr || macLength != MAC_BYTES) {
    *reason = "cannot derive the signing key";
    return OpenResult::FAILED;
  }

  // Has to follow CreateSchema, since SQLite refuses to prepare a statement on a table that does
  // not exist.
  for (const char* sql : STATEMENT_SQL) {
    auto statement = std::make_unique<SqliteStatement>(db, sql);
    if (!statement->IsValid()) return Classify(statement->PrepareResult(), "prepare", reason);
    statements.push_back(std::move(statement));
  }
  return OpenResult::OK;
}

StorageDatabase::OpenResult StorageDatabase::CheckSchema(std::array<unsigned char, SECRET_BYTES>& secret, bool* empty,
                                                         std::string* reason) {
  auto damaged = [&](const std::string& why) {
    *reason = why;
    return OpenResult::DAMAGED;
  };
  {
    SqliteStatement count(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table'");
    if (!count.IsValid()) return Classify(count.PrepareResult(), "schema", reason);
    int rc = count.Step();
    if (rc != SQLITE_ROW) return Classify(rc, "schema", reason);
    *empty = count.ColumnInt64(0) == 0;
    // A file without tables, such as one just created by the open, is not damaged. The secret is
    // left unfilled and the caller must go on to CreateSchema.
    if (*empty) return OpenResult::OK;
  }

  SqliteStatement tables(db, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?1");
  if (!tables.IsValid()) return Classify(tables.PrepareResult(), "schema", reason);
  for (const auto& table : TABLE_SQL) {
    // SQLite rejects a bind on a statement that is still on a row, so each round resets it first.
    tables.Reset();
    tables.BindText(1, table[0]);
    int rc = tables.Step();
    if (rc == SQLITE_DONE) return damaged(std::string("not a save file of this game: no table ") + table[0]);
    if (rc != SQLITE_ROW) return Classify(rc, "schema", reason);
    // sqlite_master keeps the CREATE text as it was written, so even a changed space in TABLE_SQL
    // makes existing saves count as damaged.
    if (tables.ColumnText(0) != table[1]) return damaged(std::string("unexpected layout of table ") + table[0]);
  }

  SqliteStatement meta(db, "SELECT value FROM meta WHERE name = ?1");
  if (!meta.IsValid()) return Classify(meta.PrepareResult(), "schema", reason);
  meta.BindText(1, "schema");
  int rc = meta.Step();
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return Classify(rc, "schema", reason);
  // The type is checked before the value because ColumnInt64 converts: a text "1" would otherwise
  // pass as version 1.
  if (rc == SQLITE_DONE || meta.ColumnType(0) != SQLITE_INTEGER) return damaged("no layout version");
  if (int64_t version = meta.ColumnInt64(0); version != SCHEMA_VERSION)
    return damaged("unknown layout version " + std::to_string(version));

  meta.Reset();
  meta.BindText(1, "secret");
  rc = meta.Step();
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return Classify(rc, "schema", reason);
  std::string stored = rc == SQLITE_ROW ? meta.ColumnBlob(0) : std::string();
  bool complete = stored.size() == SECRET_BYTES;
  if (complete) std::copy(stored.begin(), stored.end(), secret.begin());
  // The temporary copy is wiped whether or not its length was right; the length was noted
  // beforehand.
  OPENSSL_cleanse(stored.data(), stored.size());
  return complete ? OpenResult::OK : damaged("installation secret missing");
}

StorageDatabase::OpenResult StorageDatabase::CreateSchema(std::array<unsigned char, SECRET_BYTES>& secret,
                                                          std::string* reason) {
  // Immediate, then look again: another game instance may have created the tables meanwhile.
  int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return Classify(rc, "begin", reason);
  // Callers pass Classify(...) as the argument, so the error message is read before ROLLBACK runs
  // and can replace it.
  auto fail = [&](OpenResult result) {
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return result;
  };
  bool empty = false;
  // If another instance created the tables first, this loads its secret and the commit below has
  // nothing to write. Generating a second secret would leave the two instances signing with
  // different keys.
  OpenResult result = CheckSchema(secret, &empty, reason);
  if (result != OpenResult::OK) return fail(result);
  if (empty) {
    // Tables, version and secret are committed together. A half-made layout visible to another
    // instance would be judged damaged by CheckSchema and moved aside.
    for (const auto& table : TABLE_SQL) {
      rc = sqlite3_exec(db, table[1], nullptr, nullptr, nullptr);
      if (rc != SQLITE_OK) return fail(Classify(rc, "create tables", reason));
    }
    if (RAND_bytes(secret.data(), static_cast<int>(secret.size())) != 1) {
      *reason = "no random source for the installation secret";
      return fail(OpenResult::FAILED);
    }
    SqliteStatement insert(db, "INSERT INTO meta(name, value) VALUES(?1, ?2)");
    if (!insert.IsValid()) return fail(Classify(insert.PrepareResult(), "create tables", reason));
    insert.BindText(1, "schema");
    insert.BindInt64(2, SCHEMA_VERSION);
    if (!insert.Run()) return fail(Classify(sqlite3_errcode(db), "create tables", reason));
    insert.Reset();
    insert.BindText(1, "secret");
    insert.BindBlob(2, std::string_view(reinterpret_cast<const char*>(secret.data()), secret.size()));
    if (!insert.Run()) return fail(Classify(sqlite3_errcode(db), "create tables", reason));
  }
  rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(Classify(rc, "commit", reason));
  return OpenResult::OK;
}
