/*
 * Works out the data folder afresh on each call, so a changed override or environment takes effect
 * at the next one. Resolve only builds the path; Get also creates the folder.
 */
#include "platform/storage/DataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "platform/Log.h"

namespace fs = std::filesystem;

namespace {
// Guards overridePath, which Set may change while another thread resolves the folder.
std::mutex dataDirMutex;
std::string overridePath;

// Tries HOME, then the user's password entry, then the current folder; an empty HOME counts as
// unset.
std::string HomeDir() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return home;
  if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) return entry->pw_dir;
  return ".";
}
}  // namespace

void DataDir::Set(const std::string& path) {
  std::lock_guard<std::mutex> lock(dataDirMutex);
  overridePath = path;
}

std::string DataDir::Resolve() {
  {
    std::lock_guard<std::mutex> lock(dataDirMutex);
    if (!overridePath.empty()) return overridePath;
  }
  // Relative values are to be ignored, as the XDG base directory rules say.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // With XDG_DATA_HOME set to /srv/data the result is /srv/data/dunehop.
  if (xdg != nullptr && xdg[0] == '/') return (fs::path(xdg) / FOLDER_NAME).string();
  return (fs::path(HomeDir()) / ".local" / "share" / FOLDER_NAME).string();
}

std::string DataDir::Get() {
  std::string path = Resolve();
  std::error_code ec;
  // A folder that already exists is not an error here.
  fs::create_directories(path, ec);
  if (ec) Log::Error("DataDir: cannot create " + path + " (" + ec.message() + ")");
  return path;
}
