#pragma once
#include <optional>
#include <string>

// The package protection's password and salt. Settings, never logged: the resource "AESConfig"
// holds the defaults ({"password": ..., "salt": ...}), and the environment variables
// DUNEHOP_PACKAGE_PASSWORD and DUNEHOP_PACKAGE_SALT replace them where a deployment sets its own.
// The packer reads the same settings, so both sides always match.
class AESConfig {
 public:
  static constexpr const char* RESOURCE = "AESConfig";
  static constexpr const char* ENV_PASSWORD = "DUNEHOP_PACKAGE_PASSWORD";
  static constexpr const char* ENV_SALT = "DUNEHOP_PACKAGE_SALT";

  const std::string& Password() const { return password; }
  const std::string& Salt() const { return salt; }

  // The settings as they stand now.
  static AESConfig Load();

  std::string password;
  std::string salt;
};

// The content packages' cipher: Rijndael with a 256-bit block and key, CBC, PKCS#7, key and IV
// from PBKDF2-HMAC-SHA1 (1000 iterations) over AESConfig's password and salt.
class AESCryption {
 public:
  static constexpr int BLOCK_SIZE = 256;  // bits
  static constexpr int KEY_SIZE = 256;    // bits

  // Nothing when the bytes are not a whole encryption under the settings (wrong key, damage).
  static std::optional<std::string> Decryption(const std::string& data);
  static std::string Encryption(const std::string& data);
  // The same with explicit settings (the packer, tests).
  static std::optional<std::string> Decryption(const std::string& data, const AESConfig& config);
  static std::string Encryption(const std::string& data, const AESConfig& config);
};
