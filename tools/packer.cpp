// The content packer: builds the "gameconfig" and "level" packages with their ".manifest" files
// from resources/ into the game server's package folder.
//
//   packer                        both packages, protected, into server/bundles/dunehop/AndroidV48/
//   packer --plain                unprotected packages
//   packer --only level           one package
//   packer --resources DIR        another resource folder (an edited copy)
//   packer --out DIR              another output folder
// The protection's password and salt come from the AESConfig settings (the resource, or the
// DUNEHOP_PACKAGE_PASSWORD and DUNEHOP_PACKAGE_SALT variables), as in the game.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "content/AESConfig.h"
#include "content/PackageBuilder.h"
#include "platform/Resources.h"

int main(int argc, char** argv) {
  std::string resources = Resources::Root();
  std::string out = (std::filesystem::path(Resources::Root()) / ".." / "server" / "bundles" / "dunehop" / "AndroidV48")
                        .lexically_normal()
                        .string();
  bool isProtected = true;
  std::vector<std::string> names = {"gameconfig", "level"};
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--plain") {
      isProtected = false;
    } else if (arg == "--only" && i + 1 < argc) {
      names = {argv[++i]};
    } else if (arg == "--resources" && i + 1 < argc) {
      resources = argv[++i];
    } else if (arg == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else {
      std::fprintf(stderr, "usage: packer [--plain] [--only NAME] [--resources DIR] [--out DIR]\n");
      return 2;
    }
  }
  Resources::SetRoot(resources);  // the settings of the folder being packed
  const AESConfig config = AESConfig::Load();
  if (isProtected && config.Password().empty()) {
    std::fprintf(stderr, "packer: no package password in the AESConfig settings\n");
    return 1;
  }
  for (const std::string& name : names) {
    std::string error;
    if (!PackageBuilder::BuildInto(resources, name, isProtected, config, out, &error)) {
      std::fprintf(stderr, "packer: %s: %s\n", name.c_str(), error.c_str());
      return 1;
    }
    std::printf("packer: %s%s -> %s/%s\n", name.c_str(), isProtected ? " (protected)" : "", out.c_str(), name.c_str());
  }
  return 0;
}
