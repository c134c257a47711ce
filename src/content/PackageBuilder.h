#pragma once
#include <map>
#include <optional>
#include <string>

#include "content/AESConfig.h"

// The authoring side of the content packages (the packer tool, tests): builds the "gameconfig"
// and "level" packages from a resource folder, plain or protected, with their manifests.
class PackageBuilder {
 public:
  // The assets of a package: "gameconfig" holds "GameConfig"; "level" holds "Level" + n and
  // "MapPath" + style + "_" + index. Nothing for another name or a folder without them.
  static std::optional<std::map<std::string, std::string>> Assets(const std::string& resourcesDir,
                                                                  const std::string& name, std::string* error);
  // A package of those assets; protected: the real package encrypted inside a wrapper holding
  // the marker "____cryptosign____" + name and the entry named as the package.
  static std::optional<std::string> Pack(const std::string& name, const std::map<std::string, std::string>& assets,
                                         bool isProtected, const AESConfig& config, std::string* error);
  // The manifest text of a package's bytes (its "CRC: " line).
  static std::string Manifest(const std::string& name, const std::string& packageBytes);
  // Builds name from resourcesDir into outDir (name and name + ".manifest"). False with error set.
  static bool BuildInto(const std::string& resourcesDir, const std::string& name, bool isProtected,
                        const AESConfig& config, const std::string& outDir, std::string* error);
};
