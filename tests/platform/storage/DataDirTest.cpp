/*
 * Checks how DataDir::Get picks its folder: an explicit override first, then an absolute
 * XDG_DATA_HOME, then a path under HOME, with the folder existing afterwards. One table-driven
 * test runs the cases inside the same temp folder, using environment overrides that undo
 * themselves at scope end.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>

#include "StorageTestSupport.h"
#include "platform/storage/DataDir.h"

using namespace storage_test;

namespace {

// Sets or clears an environment variable for the scope.
class EnvOverride {
 public:
  // The old value is copied before setenv, which may invalidate the pointer getenv returned. A
  // nullopt removes the variable, while an empty string leaves it set but empty.
  EnvOverride(const char* variable, std::optional<std::string> value) : name(variable) {
    if (const char* old = getenv(variable)) previous = old;
    if (value) setenv(variable, value->c_str(), 1);
    else unsetenv(variable);
  }
  ~EnvOverride() {
    if (previous) setenv(name, previous->c_str(), 1);
    else unsetenv(name);
  }

 private:
  // Kept as a bare pointer until the destructor runs, so pass a literal or something that outlives
  // the object.
  const char* name;
  std::optional<std::string> previous;
};

struct DataDirCase {
  const char* name;
  bool useOverride;
  std::optional<std::string> xdg;  // relative to the temp folder when it starts with "tmp:"
  std::string expected;            // relative to the temp folder
};

TEST(DataDirTest, ResolvesOverrideThenXdgThenHomeAndCreatesTheFolder) {
  TempDir tmp;
  auto inTmp = [&](const std::string& rel) { return tmp.Path() + "/" + rel; };
  const DataDirCase cases[] = {
      {"override wins over everything", true, "tmp:xdg", "custom/data"},
      {"XDG data home", false, "tmp:xdg", "xdg/dunehop"},
      {"relative XDG is ignored", false, "relative/path", "home/.local/share/dunehop"},
      {"empty XDG is ignored", false, "", "home/.local/share/dunehop"},
      {"no XDG", false, std::nullopt, "home/.local/share/dunehop"},
  };
  EnvOverride home("HOME", inTmp("home"));
  for (const DataDirCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<std::string> xdg = c.xdg;
    // "tmp:xdg" loses its four-character prefix and becomes "xdg" inside the temp folder;
    // "relative/path" is passed on unchanged.
    if (xdg && xdg->rfind("tmp:", 0) == 0) xdg = inTmp(xdg->substr(4));
    EnvOverride env("XDG_DATA_HOME", xdg);
    DataDir::Set(c.useOverride ? inTmp("custom/data") : "");
    std::string got = DataDir::Get();
    DataDir::Set("");
    EXPECT_EQ(std::filesystem::path(got), std::filesystem::path(inTmp(c.expected)));
    EXPECT_TRUE(std::filesystem::is_directory(got));
  }
}

}  // namespace
