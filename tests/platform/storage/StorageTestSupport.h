#pragma once
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "../LogCapture.h"
#include "platform/Log.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/Storage.h"

namespace storage_test {

// A fresh folder under the system temp dir, removed with everything in it.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dunehop-storage-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  std::string Path() const { return path; }
  std::string File(const std::string& name) const { return path + "/" + name; }

 private:
  std::string path;
};

using test_support::LogCapture;

// A second connection to a save file, to change it behind the stores' back.
class RawDatabase {
 public:
  explicit RawDatabase(const std::string& file) {
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
      throw std::runtime_error("cannot open " + file);
    sqlite3_busy_timeout(db, 3000);
  }
  ~RawDatabase() { sqlite3_close(db); }
  RawDatabase(const RawDatabase&) = delete;
  RawDatabase& operator=(const RawDatabase&) = delete;

  void Exec(const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
      std::string text = message ? message : "?";
      sqlite3_free(message);
      throw std::runtime_error(sql + ": " + text);
    }
  }
  // First column of the first row as bytes; empty when no row.
  std::string QueryBytes(const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
      throw std::runtime_error(sql + ": " + sqlite3_errmsg(db));
    std::string out;
    if (sqlite3_step(stmt) == SQLITE_ROW) {
      const void* bytes = sqlite3_column_blob(stmt, 0);
      out.assign(static_cast<const char*>(bytes), static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
    }
    sqlite3_finalize(stmt);
    return out;
  }

 private:
  sqlite3* db = nullptr;
};

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string Hex(const std::string& bytes) {
  static const char* DIGITS = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out.push_back(DIGITS[c >> 4]);
    out.push_back(DIGITS[c & 15]);
  }
  return out;
}

// Each test gets its own open save file in a temp folder, and the log captured: an error line
// the test did not expect fails it.
class StorageFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    DataDir::Set(dir.Path());
    ASSERT_TRUE(Storage::Open(dir.Path()));
    log = std::make_unique<LogCapture>();
  }
  void TearDown() override {
    log->CheckErrors();
    log.reset();
    Storage::Close();
    DataDir::Set("");
  }
  std::string SaveFile() const { return dir.File("save.db"); }

  TempDir dir;
  std::unique_ptr<LogCapture> log;
};

}  // namespace storage_test
