/*
 * Derives the cipher's key and initialisation vector from a password, and computes the checksum
 * that the package cache compares.
 */
#include "platform/content/PackageCrypto.h"

#include <openssl/evp.h>
#include <zlib.h>

// One 64-byte run is split in half, so equal inputs give the same key and vector.
PackageCrypto::KeyIv PackageCrypto::Derive(const std::string& password, const std::string& salt, int iterations) {
  unsigned char bytes[64] = {0};
  PKCS5_PBKDF2_HMAC_SHA1(password.data(), static_cast<int>(password.size()),
                         reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()), iterations,
                         static_cast<int>(sizeof(bytes)), bytes);
  KeyIv out;
  for (size_t i = 0; i < 32; ++i) {
    out.key[i] = bytes[i];
    out.iv[i] = bytes[32 + i];
  }
  return out;
}

uint32_t PackageCrypto::Crc32(const std::string& bytes) {
  uLong crc = crc32(0L, Z_NULL, 0);
  const auto* data = reinterpret_cast<const Bytef*>(bytes.data());
  size_t left = bytes.size();
  while (left > 0) {
    // zlib takes a 32-bit length, so large input goes in pieces of at most 1 GiB with the CRC
    // carried along: 2.5 GiB takes three. Empty input gives 0.
    const uInt chunk = static_cast<uInt>(std::min<size_t>(left, 1u << 30));
    crc = crc32(crc, data, chunk);
    data += chunk;
    left -= chunk;
  }
  return static_cast<uint32_t>(crc);
}
