/*
 * Reads the package password and salt and runs the package cipher with them. Both directions
 * derive key and IV from the settings by the same call, so equal settings give a matching pair;
 * the calls without settings load them afresh each time.
 */
#include "content/AESConfig.h"

#include <cstdlib>

#include "core/AppUtils.h"
#include "platform/Json.h"
#include "platform/Resources.h"
#include "platform/content/PackageCrypto.h"
#include "platform/content/Rijndael256.h"

AESConfig AESConfig::Load() {
  AESConfig config;
  if (auto text = Resources::LoadText(RESOURCE)) {
    Json json;
    if (ParseJson(*text, json) && json.is_object()) {
      config.password = json.value("password", "");
      config.salt = json.value("salt", "");
    } else {
      AppUtils::LogError("AESConfig: the resource is not a JSON object");  // never its content
    }
  }
  // Applied last, so the environment wins over the resource, each variable by itself; one that is
  // set but empty changes nothing.
  if (const char* p = std::getenv(ENV_PASSWORD); p && *p) config.password = p;
  if (const char* s = std::getenv(ENV_SALT); s && *s) config.salt = s;
  return config;
}

std::optional<std::string> AESCryption::Decryption(const std::string& data, const AESConfig& config) {
  const PackageCrypto::KeyIv k = PackageCrypto::Derive(config.Password(), config.Salt());
  return Rijndael256::DecryptCbc(k.key, k.iv, data);
}

std::string AESCryption::Encryption(const std::string& data, const AESConfig& config) {
  const PackageCrypto::KeyIv k = PackageCrypto::Derive(config.Password(), config.Salt());
  return Rijndael256::EncryptCbc(k.key, k.iv, data);
}

std::optional<std::string> AESCryption::Decryption(const std::string& data) { return Decryption(data, AESConfig::Load()); }

std::string AESCryption::Encryption(const std::string& data) { return Encryption(data, AESConfig::Load()); }
