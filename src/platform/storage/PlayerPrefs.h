#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The plain preference store: debugging and cache values that need no protection. Each write is
// on disk when it returns. A value read as another kind than it was stored reads as the default,
// with one error line. Nothing on disk can make a call fail hard: reads fall back to the default
// and failed writes return false (both logged).
class PlayerPrefs {
 public:
  static bool SetString(std::string_view key, std::string_view value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static bool SetInt(std::string_view key, int32_t value);
  static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
  static bool SetFloat(std::string_view key, float value);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);

  static bool HasKey(std::string_view key);
  static bool DeleteKey(std::string_view key);
  // Removes every plain value; the tamper-resistant store is untouched.
  static bool DeleteAll();
};
