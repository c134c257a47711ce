/*
 * Unpacks a package's zip bytes into a table in memory and answers lookups from it by exact asset
 * name.
 */
#include "content/AssetBundle.h"

std::shared_ptr<AssetBundle> AssetBundle::FromBytes(const std::string& name, const std::string& bytes,
                                                    std::string* error) {
  auto entries = ZipArchive::Read(bytes, error);
  if (!entries) return nullptr;
  return std::make_shared<AssetBundle>(name, std::move(*entries));
}

// Hands out a copy; an unknown name gives nothing, while an empty asset gives an empty string.
std::optional<std::string> AssetBundle::LoadAsset(const std::string& asset) const {
  auto found = assets.find(asset);
  if (found == assets.end()) return std::nullopt;
  return found->second;
}

std::vector<std::string> AssetBundle::AllAssetNames() const {
  std::vector<std::string> names;
  for (const auto& [assetName, bytes] : assets) names.push_back(assetName);
  return names;
}
