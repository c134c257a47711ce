// Every test process gets a data folder of its own: code that falls back to the default folder
// (prefs read before any test opened storage, analytics, package caches) must never write into the
// player's real saved game, nor into another suite running at the same time.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/storage/DataDir.h"

namespace {
class TestDataHome {
 public:
  TestDataHome() : owner(getpid()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "dunehop-tests-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    folder = pattern;
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
  }
  ~TestDataHome() {
    // A forked death-test child exits through here too; the folder belongs to its parent.
    if (folder.empty() || getpid() != owner) return;
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  std::string folder;

 private:
  pid_t owner;
};
TestDataHome testDataHome;
}  // namespace

TEST(TestDataHome, TheDefaultDataFolderOfATestRunIsItsOwnTemporaryFolder) {
  ASSERT_FALSE(testDataHome.folder.empty());
  DataDir::Set("");
  const std::string folder = DataDir::Resolve();
  EXPECT_EQ(folder.rfind(testDataHome.folder, 0), 0u) << folder;
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') {
    EXPECT_NE(folder.rfind(std::string(home) + "/.local/share", 0), 0u) << folder;
  }
}
