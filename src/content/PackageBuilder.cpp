/*
 * Turns resource files into a package and its manifest. BuildInto drives the steps: Assets
 * collects the named contents, Pack zips them and, if protected, encrypts that zip into a second
 * one, and Manifest describes the resulting bytes. Nothing is kept between calls; a failing step
 * returns nothing or false, and its message goes to error when the caller passed one.
 */
#include "content/PackageBuilder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/AssetBundleManager.h"
#include "platform/content/PackageCrypto.h"
#include "platform/content/ZipArchive.h"

namespace fs = std::filesystem;

namespace {
// Binary mode keeps the bytes as they are on disk, which the packed asset must match. A file that
// cannot be opened reads as an empty string.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
}  // namespace

std::optional<std::map<std::string, std::string>> PackageBuilder::Assets(const std::string& resourcesDir,
                                                                          const std::string& name, std::string* error) {
  std::map<std::string, std::string> assets;
  const fs::path root(resourcesDir);
  std::error_code ec;
  if (name == "gameconfig") {
    const fs::path file = root / "GameConfig.json";
    if (!fs::is_regular_file(file, ec)) {
      if (error) *error = "no " + file.string();
      return std::nullopt;
    }
    assets["GameConfig"] = ReadAll(file);
    return assets;
  }
  if (name == "level") {
    // With ec given, a missing Levels folder yields an empty walk instead of an exception, and the
    // check for empty assets below reports it.
    for (const auto& entry : fs::recursive_directory_iterator(root / "Levels", ec)) {
      if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
      const std::string stem = entry.path().stem().string();
      const std::string folder = entry.path().parent_path().filename().string();
      int a = 0, b = 0, c = 0;
      char tail = 0;
      // The extra %c catches trailing text: "Level12" converts one field and passes, "Level12b"
      // converts two and is refused.
      const bool cup = folder == "Cups" && std::sscanf(stem.c_str(), "Level%d%c", &a, &tail) == 1;
      // The style in the file name must match its folder: MapPath3_7 is taken from Map3 (a = 3, b
      // = 3, c = 7) but not from Map4.
      const bool piece = std::sscanf(folder.c_str(), "Map%d", &a) == 1 &&
                         std::sscanf(stem.c_str(), "MapPath%d_%d%c", &b, &c, &tail) == 2 && a == b;
      if (cup || piece) assets[stem] = ReadAll(entry.path());
    }
    if (assets.empty()) {
      if (error) *error = "no maps under " + (root / "Levels").string();
      return std::nullopt;
    }
    return assets;
  }
  if (error) *error = "no package named " + name;
  return std::nullopt;
}

std::optional<std::string> PackageBuilder::Pack(const std::string& name, const std::map<std::string, std::string>& assets,
                                                bool isProtected, const AESConfig& config, std::string* error) {
  std::optional<std::string> inner = ZipArchive::Write(assets, error);
  if (!inner || !isProtected) return inner;
  ZipArchive::Entries wrapper;
  // For "level" the wrapper holds "____cryptosign____level" as the marker and "level" as the
  // encrypted inner zip.
  wrapper[std::string(AssetBundleManager::CRYPTO_SIGN) + name] = "protected";
  wrapper[name] = AESCryption::Encryption(*inner, config);
  return ZipArchive::Write(wrapper, error);
}

// The CRC covers the finished package, so for a protected one the wrapper. ReadManifestCrc looks
// for the first "CRC: ", so that spelling must stay and no earlier line may contain it.
std::string PackageBuilder::Manifest(const std::string& name, const std::string& packageBytes) {
  std::ostringstream s;
  s << "ManifestFileVersion: 0\n"
    << "CRC: " << PackageCrypto::Crc32(packageBytes) << "\n"
    << "AssetBundle: " << name << "\n"
    << "Bytes: " << packageBytes.size() << "\n";
  return s.str();
}

bool PackageBuilder::BuildInto(const std::string& resourcesDir, const std::string& name, bool isProtected,
                               const AESConfig& config, const std::string& outDir, std::string* error) {
  auto assets = Assets(resourcesDir, name, error);
  if (!assets) return false;
  auto bytes = Pack(name, *assets, isProtected, config, error);
  if (!bytes) return false;
  std::error_code ec;
  fs::create_directories(outDir, ec);
  const fs::path out = fs::path(outDir) / name;
  {
    // Writing to a .part file leaves an earlier package untouched if the write fails here. The
    // block closes the stream before the rename.
    std::ofstream file(out.string() + ".part", std::ios::binary | std::ios::trunc);
    file.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
    if (!file) {
      if (error) *error = "cannot write " + out.string();
      return false;
    }
  }
  // A failed rename is kept in ec and reported together with the manifest's own result below.
  fs::rename(out.string() + ".part", out, ec);
  std::ofstream manifest(out.string() + ".manifest", std::ios::binary | std::ios::trunc);
  manifest << Manifest(name, *bytes);
  if (!manifest || ec) {
    if (error) *error = "cannot write " + out.string() + ".manifest";
    return false;
  }
  return true;
}
