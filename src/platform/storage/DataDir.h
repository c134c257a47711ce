#pragma once
#include <string>

// The folder where saved data lives: the --data-dir override when given, else
// $XDG_DATA_HOME/dunehop, else ~/.local/share/dunehop.
class DataDir {
 public:
  static constexpr const char* FOLDER_NAME = "dunehop";

  // Overrides the folder (the --data-dir option); an empty path returns to the default.
  static void Set(const std::string& path);
  // The resolved folder, created when missing (a failure is logged; the path is still returned).
  static std::string Get();
  // The folder Get() would use, without creating it.
  static std::string Resolve();
};
