#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The tamper-resistant preference store, where every saved record and counter of the game lives.
// Values are kept readable but signed: an HMAC-SHA256 over key, kind and value under a random
// secret made for this installation on first use. A value whose signature fails, or that was
// stored as another kind, reads as absent (the default) with one error line naming the key.
// Each write is on disk when it returns; failed writes return false (logged).
class SecurePrefs {
 public:
  // A value that failed its integrity check is kept once in the plain store under this prefix
  // plus its key, as "kind:text", before anything can overwrite it.
  static constexpr const char* REJECTED_PREFIX = "rejected_secure/";

  static bool SetString(std::string_view key, std::string_view value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static bool SetInt(std::string_view key, int32_t value);
  static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
  static bool SetFloat(std::string_view key, float value);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  // 64-bit values (coins, gems, times in milliseconds). GetLong also reads a value stored by SetInt.
  static bool SetLong(std::string_view key, int64_t value);
  static int64_t GetLong(std::string_view key, int64_t defaultValue = 0);

  // True when key holds a value whose signature holds.
  static bool HasKey(std::string_view key);
  static bool DeleteKey(std::string_view key);
  // Removes every tamper-resistant value (the installation secret stays); the plain store is untouched.
  static bool DeleteAll();
};
