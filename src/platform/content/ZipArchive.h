#pragma once
#include <map>
#include <optional>
#include <string>

// Zip archives of named entries (libzip), read from and written to memory.
class ZipArchive {
 public:
  using Entries = std::map<std::string, std::string>;  // entry name -> bytes

  // Every entry of the archive, or nothing (with error set) when it is not a whole zip archive.
  static std::optional<Entries> Read(const std::string& bytes, std::string* error = nullptr);
  // An archive holding the entries (deflated), or nothing when libzip refuses.
  static std::optional<std::string> Write(const Entries& entries, std::string* error = nullptr);
};
