#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/content/Rijndael256.h"

// Key material and the CRC of content packages.
class PackageCrypto {
 public:
  static constexpr int PBKDF2_ITERATIONS = 1000;

  struct KeyIv {
    Rijndael256::Key key{};
    Rijndael256::Block iv{};
  };
  // PBKDF2-HMAC-SHA1 over the password and the salt's bytes: the first 32 bytes are the key, the
  // next 32 the initialisation vector.
  static KeyIv Derive(const std::string& password, const std::string& salt, int iterations = PBKDF2_ITERATIONS);
  // zlib's CRC-32 of the bytes.
  static uint32_t Crc32(const std::string& bytes);
};
