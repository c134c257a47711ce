/*
 * Exercises the save file itself: opening on first use, the write-ahead journal, a writer killed
 * in mid-loop, damaged files, and folders that can't hold a save file. Storage, DataDir and
 * WallClock keep process-wide state, so the fixture resets all three after each test. The damage
 * tests plant bytes as save.db, open the folder, and compare the copy set aside with what was
 * planted.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "StorageTestSupport.h"
#include "platform/WallClock.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/SecurePrefs.h"

using namespace storage_test;
namespace fs = std::filesystem;

namespace {

// Names containing "-wal" are skipped so that a journal kept beside a copy doesn't count as a
// second copy. Sorting is needed because directory order is unspecified.
std::vector<std::string> CorruptCopies(const TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.Path())) {
    std::string name = entry.path().filename().string();
    if (name.rfind("save.db.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The bytes of a healthy save file holding enough rows to span many pages.
std::string HealthySaveFile() {
  TempDir other;
  EXPECT_TRUE(Storage::Open(other.Path()));
  // 400 rows of 200 bytes make 80000 bytes of values, well past the block that a damage case
  // overwrites. Closing afterwards lets SQLite fold the write-ahead journal into save.db, the one
  // file read back.
  for (int i = 0; i < 400; ++i) SecurePrefs::SetString("key_" + std::to_string(i), std::string(200, 'v'));
  Storage::Close();
  return ReadFile(other.File("save.db"));
}

class StorageTest : public ::testing::Test {
 protected:
  void TearDown() override {
    Storage::Close();
    DataDir::Set("");
    WallClock::Reset();
  }
  TempDir dir;
};

TEST_F(StorageTest, SaveFileUsesTheWriteAheadJournal) {
  ASSERT_TRUE(Storage::Open(dir.Path()));
  ASSERT_TRUE(SecurePrefs::SetInt("k", 1));
  EXPECT_EQ(RawDatabase(dir.File("save.db")).QueryBytes("PRAGMA journal_mode"), "wal");
}

TEST_F(StorageTest, PrefsBeforeOpenUseTheDataFolder) {
  Storage::Close();
  std::string folder = dir.File("nested/data");
  DataDir::Set(folder);
  EXPECT_TRUE(SecurePrefs::SetInt("pref_rated", 1));
  EXPECT_TRUE(Storage::IsOpen());
  EXPECT_EQ(fs::path(Storage::FilePath()), fs::path(folder) / "save.db");
  EXPECT_TRUE(fs::exists(folder + "/save.db"));
}

// Waits for one counter report from the writer; false when it stopped or took too long.
bool ReadReport(int fd, int32_t* value) {
  pollfd waitFor{fd, POLLIN, 0};
  // poll gives 0 after 30 seconds without data and -1 on error. If the writer has exited, poll
  // wakes and the read returns 0 bytes, which also ends in false.
  if (poll(&waitFor, 1, 30000) <= 0) return false;
  return read(fd, value, sizeof *value) == static_cast<ssize_t>(sizeof *value);
}

// Each round forks a writer that stores a rising counter and reports each value through a pipe
// only after SetInt succeeded, then kills it once the target is reached. The rounds share one save
// file, so each writer continues from the stored value.
TEST_F(StorageTest, WriterKilledMidLoopLeavesLastCompletedValue) {
  int32_t lastReported = 0;
  for (int32_t target : {60, 200, 400}) {
    SCOPED_TRACE(target);
    Storage::Close();  // a connection must not cross fork
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      // _exit skips the exit handlers inherited from the test process. The codes 2, 3 and 4 tell
      // which step failed.
      if (!Storage::Open(dir.Path())) _exit(2);
      for (int32_t i = SecurePrefs::GetInt("counter") + 1;; ++i) {
        if (!SecurePrefs::SetInt("counter", i)) _exit(3);
        if (write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
      }
    }
    // With this copy closed only the child holds a write end, so reads reach end of file once it
    // is dead instead of blocking.
    close(fds[1]);
    int32_t value = 0;
    bool running = true;
    while (running && lastReported < target) {
      running = ReadReport(fds[0], &value);
      if (running) lastReported = value;
    }
    kill(child, SIGKILL);
    int status = 0;
    // Once the child is reaped it can add nothing more, and the loop below takes the reports still
    // in the pipe to find the final one.
    waitpid(child, &status, 0);
    while (read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) lastReported = value;
    close(fds[0]);
    ASSERT_TRUE(running) << "the writer stopped on its own, status " << status;
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    LogCapture log;
    ASSERT_TRUE(Storage::Open(dir.Path()));
    int32_t stored = SecurePrefs::GetInt("counter", -1);
    // If 75 was the last report, the file holds 75, or 76 when the kill came after the save but
    // before the report.
    EXPECT_GE(stored, lastReported);
    EXPECT_LE(stored, lastReported + 1) << "at most the write in flight when killed";
    EXPECT_TRUE(log.errors.empty());
    lastReported = stored;
  }
}

struct DamageCase {
  const char* name;
  std::function<std::string()> bytes;  // what lies on disk as save.db
};

TEST_F(StorageTest, DamagedFileIsKeptAsideAndAFreshOneWorks) {
  const std::string healthy = HealthySaveFile();
  ASSERT_GT(healthy.size(), 16384u);
  auto sqliteFile = [](const std::string& sql) {
    TempDir other;
    RawDatabase(other.File("x.db")).Exec(sql);
    return ReadFile(other.File("x.db"));
  };
  // The 60-byte cut ends inside SQLite's 100-byte header. The last three cases are well-formed
  // SQLite files, refused for their tables, columns or version.
  const DamageCase cases[] = {
      {"garbage bytes",
       [] {
         std::string bytes(8192, '\0');
         // Computed, not random, so every run plants the same bytes. The first is zero, where a
         // SQLite header starts with "S".
         for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 2654435761u) >> 13);
         return bytes;
       }},
      {"a text file", [] { return std::string("coin=100\n"); }},
      {"header cut short", [&] { return healthy.substr(0, 60); }},
      {"cut in the middle", [&] { return healthy.substr(0, healthy.size() / 2); }},
      {"page overwritten", [&] {
         std::string bytes = healthy;
         // Overwrites bytes 12288 to 16383 and leaves the header intact; the size check above
         // guarantees that the range exists.
         for (size_t i = 4096 * 3; i < 4096 * 4; ++i) bytes[i] = static_cast<char>(0xA5);
         return bytes;
       }},
      {"another program's database", [&] { return sqliteFile("CREATE TABLE users(id INTEGER, name TEXT)"); }},
      {"same table names, other columns", [&] {
         return sqliteFile(
             "CREATE TABLE meta(name TEXT PRIMARY KEY NOT NULL, value);"
             "CREATE TABLE prefs(key TEXT, data BLOB);"
             "CREATE TABLE secure_prefs(key TEXT, data BLOB)");
       }},
      {"unknown layout version", [&] {
         TempDir other;
         WriteFile(other.File("x.db"), healthy);
         RawDatabase(other.File("x.db")).Exec("UPDATE meta SET value = 99 WHERE name = 'schema'");
         return ReadFile(other.File("x.db"));
       }},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir folder;
    const std::string damaged = c.bytes();
    WriteFile(folder.File("save.db"), damaged);

    LogCapture log;
    ASSERT_TRUE(Storage::Open(folder.Path()));
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("save.db.corrupt-"), std::string::npos) << log.errors[0];
    std::vector<std::string> copies = CorruptCopies(folder);
    ASSERT_EQ(copies.size(), 1u);
    const std::string kept = ReadFile(folder.File(copies[0]));
    // Compared inside EXPECT_TRUE so that a failure prints two sizes and not kilobytes of binary.
    EXPECT_TRUE(kept == damaged) << "kept " << kept.size() << " bytes of " << damaged.size();

    // key_1 is in the healthy file that several cases are made from, so "none" shows that the new
    // file starts empty.
    EXPECT_EQ(SecurePrefs::GetString("key_1", "none"), "none");
    ASSERT_TRUE(SecurePrefs::SetString("pref_data", "{}"));
    ASSERT_TRUE(PlayerPrefs::SetInt("debug_enable", 1));
    Storage::Close();
    ASSERT_TRUE(Storage::Open(folder.Path()));
    EXPECT_EQ(SecurePrefs::GetString("pref_data"), "{}");
    EXPECT_EQ(PlayerPrefs::GetInt("debug_enable"), 1);
    EXPECT_EQ(log.errors.size(), 1u);
    Storage::Close();
  }
}

TEST_F(StorageTest, DamageTwiceInOneSecondKeepsBothCopies) {
  // The fixed clock gives both copies the same timestamp, so the second must take a "-2" suffix to
  // avoid overwriting the first.
  WallClock::SetFixed(1798046100000);  // 2026-12-23 17:15:00 UTC
  WriteFile(dir.File("save.db"), "first garbage");
  LogCapture log;
  ASSERT_TRUE(Storage::Open(dir.Path()));
  Storage::Close();
  WriteFile(dir.File("save.db"), "second garbage");
  ASSERT_TRUE(Storage::Open(dir.Path()));

  EXPECT_EQ(ReadFile(dir.File("save.db.corrupt-20261223-171500")), "first garbage");
  EXPECT_EQ(ReadFile(dir.File("save.db.corrupt-20261223-171500-2")), "second garbage");
  EXPECT_EQ(log.errors.size(), 2u);
}

TEST_F(StorageTest, FolderThatCannotHoldASaveFileDegradesToDefaults) {
  WriteFile(dir.File("plain-file"), "x");
  fs::create_directory(dir.File("dir-named-save"));
  fs::create_directory(dir.File("dir-named-save/save.db"));
  // In the first folder a plain file stands where a parent directory is needed; in the second,
  // save.db is itself a directory.
  for (const std::string& folder : {dir.File("plain-file/sub"), dir.File("dir-named-save")}) {
    SCOPED_TRACE(folder);
    LogCapture log;
    EXPECT_FALSE(Storage::Open(folder));
    EXPECT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(SecurePrefs::GetString("pref_data", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("k", 3), 3);
    EXPECT_FALSE(SecurePrefs::HasKey("pref_data"));
    EXPECT_EQ(log.errors.size(), 1u) << "reads do not repeat the complaint";
    EXPECT_FALSE(SecurePrefs::SetString("pref_data", "{}"));
    EXPECT_FALSE(PlayerPrefs::SetInt("k", 1));
    EXPECT_EQ(log.errors.size(), 3u) << "each lost write is logged";
  }
  EXPECT_TRUE(fs::is_directory(dir.File("dir-named-save/save.db"))) << "not a damaged file: left where it is";
}

}  // namespace
