#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/content/ZipArchive.h"

// One loaded content package: its named assets (the entries of its zip archive).
class AssetBundle {
 public:
  AssetBundle(std::string name_, ZipArchive::Entries assets_) : name(std::move(name_)), assets(std::move(assets_)) {}

  // The package from its bytes, or nothing (error set) when they are not a zip archive.
  static std::shared_ptr<AssetBundle> FromBytes(const std::string& name, const std::string& bytes, std::string* error);

  const std::string& Name() const { return name; }
  bool Contains(const std::string& asset) const { return assets.count(asset) > 0; }
  std::optional<std::string> LoadAsset(const std::string& asset) const;
  std::vector<std::string> AllAssetNames() const;

 private:
  std::string name;
  ZipArchive::Entries assets;
};
