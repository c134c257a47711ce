#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

// Rijndael with a 256-bit block and a 256-bit key (14 rounds). Not AES: AES fixes the block at
// 128 bits, and the content packages are encrypted with the wide block.
class Rijndael256 {
 public:
  static constexpr size_t BLOCK_BYTES = 32;
  static constexpr size_t KEY_BYTES = 32;
  using Block = std::array<uint8_t, BLOCK_BYTES>;
  using Key = std::array<uint8_t, KEY_BYTES>;

  explicit Rijndael256(const Key& key);
  void EncryptBlock(const uint8_t* in, uint8_t* out) const;
  void DecryptBlock(const uint8_t* in, uint8_t* out) const;

  // Cipher-block chaining with PKCS#7 padding.
  static std::string EncryptCbc(const Key& key, const Block& iv, const std::string& plain);
  // Nothing when the input is not whole blocks or its padding is wrong (a wrong key or
  // corrupted bytes).
  static std::optional<std::string> DecryptCbc(const Key& key, const Block& iv, const std::string& cipher);

 private:
  static constexpr int ROUNDS = 14;
  static constexpr int COLUMNS = 8;
  std::array<uint32_t, COLUMNS*(ROUNDS + 1)> roundKeys{};
};
