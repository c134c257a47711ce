/*
 * Stores each value as text beside an HMAC computed over its key, kind and text. Setters format
 * the value and pass it to Write, which signs and saves it. Getters go through ReadAs, which takes
 * the row from ReadVerified, checks the kind and parses the text. ReadVerified recomputes the HMAC
 * first and, when it differs, copies the text to the plain store and reports no value. The signing
 * key comes from the leased database, so signing and checking both happen while the lease is held.
 */
#include "platform/storage/SecurePrefs.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <sqlite3.h>

#include <charconv>
#include <optional>
#include <system_error>

#include "platform/Log.h"
#include "platform/storage/Storage.h"
#include "platform/storage/StorageDatabase.h"

namespace {

std::string Quoted(std::string_view key) { return "\"" + std::string(key) + "\""; }

// Writes eight bytes, highest first, whatever the machine's byte order: 258 becomes six zero
// bytes, then 1 and 2. Stored signatures depend on this layout, so changing it would make existing
// values fail their check.
void AppendLength(std::string& out, uint64_t length) {
  for (int shift = 56; shift >= 0; shift -= 8) out.push_back(static_cast<char>((length >> shift) & 0xff));
}

// Lengths first, so no two (key, value) pairs sign the same bytes.
std::string Signature(const StorageDatabase& database, std::string_view key, int64_t kind, std::string_view value) {
  std::string message;
  // The 24 covers three eight-byte fields: key length, kind and value length. Key "coins" with
  // value "12" makes 5 + 2 + 24 = 31 bytes.
  message.reserve(key.size() + value.size() + 24);
  AppendLength(message, key.size());
  message.append(key);
  // Signing the kind and the key means a row whose kind was altered, or whose value was copied to
  // another key, no longer matches.
  AppendLength(message, static_cast<uint64_t>(kind));
  AppendLength(message, value.size());
  message.append(value);
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  const auto& macKey = database.MacKey();
  if (HMAC(EVP_sha256(), macKey.data(), static_cast<int>(macKey.size()),
           reinterpret_cast<const unsigned char*>(message.data()), message.size(), mac, &length) == nullptr) {
    // An empty result means signing failed. Write then refuses to save, and ReadVerified treats
    // the value as not valid.
    return {};
  }
  return std::string(reinterpret_cast<const char*>(mac), length);
}

// Gives the shortest text that parses back to exactly the same number, independent of the locale;
// 0.1f becomes "0.1". to_chars adds no terminator, so the end comes from result.ptr.
template <class T>
std::string NumberText(T value) {
  char text[64];
  auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

// Accepts the text only if the whole of it is one number that fits T. "12x" stops early,
// "3000000000" is out of range for int32_t and an empty text has no digits, so all three give
// none.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
  T value{};
  auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

bool Write(std::string_view key, PrefKind kind, std::string_view value) {
  Storage::Lease lease = Storage::Acquire();
  if (lease.database == nullptr) {
    Log::Error("SecurePrefs: " + Quoted(key) + " not saved: no save file");
    return false;
  }
  std::string mac = Signature(*lease.database, key, static_cast<int64_t>(kind), value);
  // Checked before the database is touched, so a failed signature cannot replace a good row.
  if (mac.size() != StorageDatabase::MAC_BYTES) {
    Log::Error("SecurePrefs: " + Quoted(key) + " not saved: cannot sign it");
    return false;
  }
  SqliteStatement::Use statement(lease.database->Statement(StorageDatabase::SECURE_SET));
  statement->BindText(1, key);
  statement->BindInt64(2, static_cast<int64_t>(kind));
  statement->BindText(3, value);
  statement->BindBlob(4, mac);
  if (!statement->Run()) {
    Log::Error("SecurePrefs: " + Quoted(key) + " not saved: " + statement->ErrorMessage());
    return false;
  }
  return true;
}

// A value that failed its check is not trusted, but the next save would overwrite it: keep the
// first such text in the plain store so nothing the player had is lost for good.
void KeepRejected(StorageDatabase& database, std::string_view key, int64_t kind, const std::string& text) {
  // Works on the caller's database, so the caller must hold the lease. The prefix keeps these
  // copies apart from ordinary plain keys.
  std::string keptKey = std::string(SecurePrefs::REJECTED_PREFIX) + std::string(key);
  SqliteStatement::Use has(database.Statement(StorageDatabase::PLAIN_HAS));
  has->BindText(1, keptKey);
  // The first copy stays: a later rejected value for the same key does not overwrite it.
  if (has->Step() == SQLITE_ROW) return;
  SqliteStatement::Use set(database.Statement(StorageDatabase::PLAIN_SET));
  set->BindText(1, keptKey);
  set->BindInt64(2, static_cast<int64_t>(PrefKind::STRING));
  // The kind is kept as a number because an altered row may hold one that matches no PrefKind.
  // Kind 2 with text "50" is stored as "2:50".
  set->BindText(3, std::to_string(kind) + ":" + text);
  if (!set->Run()) Log::Error("SecurePrefs: could not keep the rejected value of " + Quoted(key));
}

// Built only after the signature has matched, so its kind and text are the ones that were signed.
struct StoredValue {
  PrefKind kind;
  std::string text;
};

// The stored value of key once its signature holds; none when absent, unreadable or forged (the
// last two logged).
std::optional<StoredValue> ReadVerified(std::string_view key) {
  Storage::Lease lease = Storage::Acquire();
  if (lease.database == nullptr) return std::nullopt;
  SqliteStatement::Use statement(lease.database->Statement(StorageDatabase::SECURE_GET));
  statement->BindText(1, key);
  int rc = statement->Step();
  if (rc == SQLITE_DONE) return std::nullopt;
  if (rc != SQLITE_ROW) {
    Log::Error("SecurePrefs: cannot read " + Quoted(key) + ": " + statement->ErrorMessage());
    return std::nullopt;
  }
  // The kind stays a raw integer here, because the signature has to be recomputed over exactly
  // what the row holds.
  int64_t kind = statement->ColumnInt64(0);
  std::string text = statement->ColumnText(1);
  std::string storedMac = statement->ColumnBlob(2);
  std::string expected = Signature(*lease.database, key, kind, text);
  // The sizes are compared first because CRYPTO_memcmp reads the same number of bytes from both
  // sides. This also rejects an empty signature. The comparison takes equally long wherever the
  // bytes differ.
  bool valid = storedMac.size() == StorageDatabase::MAC_BYTES && expected.size() == storedMac.size() &&
               CRYPTO_memcmp(storedMac.data(), expected.data(), expected.size()) == 0;
  if (!valid) {
    Log::Error("SecurePrefs: " + Quoted(key) + " failed its integrity check and is ignored");
    KeepRejected(*lease.database, key, kind, text);
    return std::nullopt;
  }
  return StoredValue{static_cast<PrefKind>(kind), std::move(text)};
}

// The value of key as `wanted` (or as `alsoAccepted`), parsed; none otherwise, logging a kind mismatch.
template <class T, class Parse>
std::optional<T> ReadAs(std::string_view key, PrefKind wanted, PrefKind alsoAccepted, Parse&& parse) {
  std::optional<StoredValue> stored = ReadVerified(key);
  if (!stored) return std::nullopt;
  // GetLong is the one caller that passes two different kinds; the others pass the same kind
  // twice.
  if (stored->kind != wanted && stored->kind != alsoAccepted) {
    Log::Error("SecurePrefs: " + Quoted(key) + " holds " + PrefKindName(stored->kind) + ", not " +
               PrefKindName(wanted) + "; using the default");
    return std::nullopt;
  }
  // A matching signature does not prove that the text parses as T, so parsing can still give none.
  std::optional<T> value = parse(stored->text);
  if (!value) Log::Error("SecurePrefs: " + Quoted(key) + " is unreadable; using the default");
  return value;
}

// Deletes without checking signatures, so a row that fails its check can be removed as well. The
// statement that deletes everything has no key to bind.
bool RunStatement(StorageDatabase::StatementId id, std::string_view key, const std::string& what) {
  Storage::Lease lease = Storage::Acquire();
  if (lease.database == nullptr) return false;
  SqliteStatement::Use statement(lease.database->Statement(id));
  if (id != StorageDatabase::SECURE_DELETE_ALL) statement->BindText(1, key);
  if (!statement->Run()) {
    Log::Error("SecurePrefs: cannot " + what + ": " + statement->ErrorMessage());
    return false;
  }
  return true;
}

}  // namespace

bool SecurePrefs::SetString(std::string_view key, std::string_view value) {
  return Write(key, PrefKind::STRING, value);
}

std::string SecurePrefs::GetString(std::string_view key, std::string_view defaultValue) {
  auto value = ReadAs<std::string>(key, PrefKind::STRING, PrefKind::STRING,
                                   [](std::string& text) { return std::optional<std::string>(std::move(text)); });
  return value ? std::move(*value) : std::string(defaultValue);
}

bool SecurePrefs::SetInt(std::string_view key, int32_t value) { return Write(key, PrefKind::INT, NumberText(value)); }

int32_t SecurePrefs::GetInt(std::string_view key, int32_t defaultValue) {
  return ReadAs<int32_t>(key, PrefKind::INT, PrefKind::INT, ParseNumber<int32_t>).value_or(defaultValue);
}

bool SecurePrefs::SetFloat(std::string_view key, float value) {
  return Write(key, PrefKind::FLOAT, NumberText(value));
}

float SecurePrefs::GetFloat(std::string_view key, float defaultValue) {
  return ReadAs<float>(key, PrefKind::FLOAT, PrefKind::FLOAT, ParseNumber<float>).value_or(defaultValue);
}

bool SecurePrefs::SetLong(std::string_view key, int64_t value) {
  return Write(key, PrefKind::LONG, NumberText(value));
}

int64_t SecurePrefs::GetLong(std::string_view key, int64_t defaultValue) {
  // Also accepts a value saved with SetInt, since an int32_t always fits. The reverse is refused:
  // GetInt on a value saved with SetLong returns the default.
  return ReadAs<int64_t>(key, PrefKind::LONG, PrefKind::INT, ParseNumber<int64_t>).value_or(defaultValue);
}

// Runs the full check, so a value with a wrong signature counts as absent. Such a call also logs
// the failure and may write a copy to the plain store.
bool SecurePrefs::HasKey(std::string_view key) { return ReadVerified(key).has_value(); }

bool SecurePrefs::DeleteKey(std::string_view key) {
  return RunStatement(StorageDatabase::SECURE_DELETE, key, "delete " + Quoted(key));
}

// Copies of rejected values live in the plain store and are not removed by this statement.
bool SecurePrefs::DeleteAll() { return RunStatement(StorageDatabase::SECURE_DELETE_ALL, {}, "delete all values"); }
