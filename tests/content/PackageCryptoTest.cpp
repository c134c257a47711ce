/*
 * Compares a rijndael-256 CBC cipher with libmcrypt, then checks the steps built around it: key
 * derivation, the CRC, the zip archive and the finished package. Most tests make a round trip and
 * then show that a changed key, salt or byte does not give the original back. Helpers do the
 * padding and hex printing, so expected values don't come from the code under test. Random input
 * uses a fixed seed, so a failure repeats on the next run.
 */
#include <gtest/gtest.h>
#include <mcrypt.h>

#include <map>

#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "content/AESConfig.h"
#include "content/PackageBuilder.h"
#include "platform/content/PackageCrypto.h"
#include "platform/content/Rijndael256.h"
#include "platform/content/ZipArchive.h"

namespace {

// libmcrypt's rijndael-256 in CBC mode (no padding of its own): the independent implementation.
std::string McryptEncrypt(const Rijndael256::Key& key, const Rijndael256::Block& iv, std::string data) {
  MCRYPT td = mcrypt_module_open(const_cast<char*>(MCRYPT_RIJNDAEL_256), nullptr, const_cast<char*>(MCRYPT_CBC), nullptr);
  EXPECT_TRUE(td != MCRYPT_FAILED);
  // mcrypt takes non-const pointers, so it gets copies and the caller's key and IV can be used
  // again for the call being compared.
  Rijndael256::Key k = key;
  Rijndael256::Block v = iv;
  EXPECT_EQ(mcrypt_generic_init(td, k.data(), static_cast<int>(k.size()), v.data()), 0);
  // Encrypts in place: data is both input and result. CBC here needs whole 32-byte blocks, so
  // callers pad first.
  EXPECT_EQ(mcrypt_generic(td, data.data(), static_cast<int>(data.size())), 0);
  mcrypt_generic_deinit(td);
  mcrypt_module_close(td);
  return data;
}

std::string Pkcs7(std::string data) {
  // The pad is 1 to 32 bytes and never 0: 31 bytes get one byte of value 1, while 32 bytes get a
  // whole extra block of value 32. That way the last byte can be read as the pad length for any
  // input.
  const size_t pad = 32 - data.size() % 32;
  data.append(pad, static_cast<char>(pad));
  return data;
}

std::string Hex(const uint8_t* bytes, size_t n) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < n; ++i) {
    out += digits[bytes[i] >> 4];
    out += digits[bytes[i] & 15];
  }
  return out;
}

TEST(Rijndael256Test, MatchesLibmcryptRijndael256InBothDirections) {
  std::mt19937 random(20261225);
  // Lengths lie around the 32-byte block edge: 31 pads to 32, but 32 and 33 both pad to 64, and 0
  // becomes one block of padding alone.
  for (size_t length : {0u, 1u, 31u, 32u, 33u, 64u, 1000u, 4096u}) {
    SCOPED_TRACE(length);
    Rijndael256::Key key;
    Rijndael256::Block iv;
    for (auto& b : key) b = static_cast<uint8_t>(random());
    for (auto& b : iv) b = static_cast<uint8_t>(random());
    std::string plain(length, '\0');
    for (char& c : plain) c = static_cast<char>(random());

    // Only the libmcrypt side is padded by hand. EncryptCbc gets the bare text, so equality also
    // proves that it adds the same padding itself.
    const std::string theirs = McryptEncrypt(key, iv, Pkcs7(plain));
    EXPECT_EQ(Rijndael256::EncryptCbc(key, iv, plain), theirs);
    auto back = Rijndael256::DecryptCbc(key, iv, theirs);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, plain);
  }
}

TEST(Rijndael256Test, AWrongKeyDamagedOrCutBytesDoNotDecrypt) {
  Rijndael256::Key key{};
  Rijndael256::Block iv{};
  for (size_t i = 0; i < key.size(); ++i) key[i] = static_cast<uint8_t>(i * 7 + 1);
  // 100 bytes pad to 128, four blocks, with 28 bytes of value 28 at the end.
  const std::string cipher = Rijndael256::EncryptCbc(key, iv, std::string(100, 'x'));
  Rijndael256::Key other = key;
  other[0] ^= 1;
  EXPECT_FALSE(Rijndael256::DecryptCbc(other, iv, cipher).has_value());
  EXPECT_FALSE(Rijndael256::DecryptCbc(key, iv, cipher.substr(0, cipher.size() - 5)).has_value()) << "not whole blocks";
  EXPECT_FALSE(Rijndael256::DecryptCbc(key, iv, "").has_value());
  std::string damaged = cipher;
  // Index 128 - 40 = 88 is in the third block. CBC carries the flipped bits 32 bytes on, to
  // plaintext byte 120, which is padding. The last byte still reads 28, so checking it alone would
  // miss the damage.
  damaged[damaged.size() - 40] ^= 0x55;  // the last block's padding is garbled through the chain
  EXPECT_FALSE(Rijndael256::DecryptCbc(key, iv, damaged).has_value());
}

TEST(PackageCryptoTest, KeyMaterialIsPbkdf2HmacSha1AndTheCrcIsZlibs) {
  // RFC 6070's first vector: "password", "salt", one iteration.
  const auto one = PackageCrypto::Derive("password", "salt", 1);
  // 20 bytes is one SHA-1 output, so this also pins the key to the start of the derived bytes.
  EXPECT_EQ(Hex(one.key.data(), 20), "0c60c80f961f0e71f3a9b524af6012062fe037a6");
  const auto a = PackageCrypto::Derive("password", "salt");
  const auto b = PackageCrypto::Derive("password", "pepper");
  EXPECT_NE(a.key, b.key);
  EXPECT_NE(a.key, a.iv) << "key and IV are different parts of the derived bytes";
  EXPECT_EQ(PackageCrypto::Crc32("123456789"), 0xCBF43926u);  // the CRC-32 check value
  EXPECT_EQ(PackageCrypto::Crc32(""), 0u);
}

TEST(PackageCryptoTest, PackagesEncryptUnderTheSettingsAndOnlyThem) {
  AESConfig config;
  config.password = "a password";
  config.salt = "a salt";
  const std::string plain = "the inner package";
  const std::string cipher = AESCryption::Encryption(plain, config);
  EXPECT_EQ(AESCryption::Decryption(cipher, config).value_or(""), plain);
  AESConfig other = config;
  other.salt = "another salt";
  // value_or covers both outcomes: a wrong key may be refused, or may by chance leave valid
  // padding and yield other bytes.
  EXPECT_NE(AESCryption::Decryption(cipher, other).value_or(""), plain);
}

TEST(ZipArchiveTest, EntriesRoundTripAndBrokenArchivesAreRefused) {
  ZipArchive::Entries entries = {{"GameConfig", std::string(5000, 'c')}, {"Level1", "{\"a\":1}"}, {"empty", ""}};
  std::string error;
  auto bytes = ZipArchive::Write(entries, &error);
  ASSERT_TRUE(bytes.has_value()) << error;
  auto back = ZipArchive::Read(*bytes, &error);
  ASSERT_TRUE(back.has_value()) << error;
  EXPECT_EQ(*back, entries);

  EXPECT_FALSE(ZipArchive::Read(bytes->substr(0, bytes->size() / 2), &error).has_value()) << "truncated";
  EXPECT_FALSE(ZipArchive::Read("not a zip at all", &error).has_value());
  EXPECT_FALSE(error.empty());
  std::string corrupted = *bytes;
  // A zip local header takes 30 bytes and the name GameConfig 10, so data starts at offset 40 when
  // there is no extra field. Renaming that entry moves the offset.
  corrupted[40] ^= 0x5a;  // inside the first entry's data
  EXPECT_FALSE(ZipArchive::Read(corrupted, &error).has_value()) << "a damaged entry fails its CRC";
}

// The packer runs before every local start; a package rebuilt from unchanged assets must keep
// its CRC, or every player would fetch it again each time.
TEST(PackageBuilderTest, UnchangedAssetsPackToTheSameBytesAnEditedMapDoesNot) {
  AESConfig config;
  config.password = "a password";
  config.salt = "a salt";
  const std::map<std::string, std::string> assets = {{"Level1", "{\"mapId\":0}"}, {"Level2", "{\"mapId\":1}"}};
  std::string error;
  // The protected pass must repeat byte for byte too, which rules out a fresh random IV or salt
  // per pack.
  for (bool isProtected : {false, true}) {
    SCOPED_TRACE(isProtected);
    auto first = PackageBuilder::Pack("level", assets, isProtected, config, &error);
    ASSERT_TRUE(first.has_value()) << error;
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));  // past the zip clock's two seconds
    auto again = PackageBuilder::Pack("level", assets, isProtected, config, &error);
    ASSERT_TRUE(again.has_value()) << error;
    EXPECT_EQ(PackageCrypto::Crc32(*again), PackageCrypto::Crc32(*first));
    EXPECT_EQ(*again, *first);

    auto edited = assets;
    // The edit keeps the length the same, so only the content can make the CRC differ.
    edited["Level1"] = "{\"mapId\":5}";
    auto changed = PackageBuilder::Pack("level", edited, isProtected, config, &error);
    ASSERT_TRUE(changed.has_value()) << error;
    EXPECT_NE(PackageCrypto::Crc32(*changed), PackageCrypto::Crc32(*first));
  }
}

}  // namespace
