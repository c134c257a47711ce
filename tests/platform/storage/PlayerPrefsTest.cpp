/*
 * Exercises PlayerPrefs against a real save file: round trips through a close and reopen, defaults
 * for missing keys, deletion, and reads that don't match the stored kind or range. The tests use
 * the fixture's folder and captured log, and log->errors tells a silent default from a reported
 * one. A raw connection plants a value that SetInt could not write.
 */
#include <gtest/gtest.h>

#include <limits>

#include "StorageTestSupport.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/SecurePrefs.h"

using namespace storage_test;

namespace {

class PlayerPrefsTest : public StorageFixture {};

TEST_F(PlayerPrefsTest, ValuesSurviveReopening) {
  ASSERT_TRUE(PlayerPrefs::SetString("km_assetbundleversioncache_maps", "3735928559"));
  // The explicit length keeps the byte after the NUL; a plain C string would end at "x".
  ASSERT_TRUE(PlayerPrefs::SetString("nul", std::string("x\0y", 3)));
  ASSERT_TRUE(PlayerPrefs::SetInt("debug_enable", 1));
  ASSERT_TRUE(PlayerPrefs::SetInt("min", std::numeric_limits<int32_t>::min()));
  ASSERT_TRUE(PlayerPrefs::SetFloat("debug_gravity", 0.1f));
  ASSERT_TRUE(PlayerPrefs::SetFloat("big", std::numeric_limits<float>::max()));

  // Reopening the same folder makes the reads below depend on what reached the file.
  Storage::Close();
  ASSERT_TRUE(Storage::Open(dir.Path()));

  EXPECT_EQ(PlayerPrefs::GetString("km_assetbundleversioncache_maps"), "3735928559");
  EXPECT_EQ(PlayerPrefs::GetString("nul"), std::string("x\0y", 3));
  EXPECT_EQ(PlayerPrefs::GetInt("debug_enable"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("min"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(PlayerPrefs::GetFloat("debug_gravity"), 0.1f);
  EXPECT_EQ(PlayerPrefs::GetFloat("big"), std::numeric_limits<float>::max());
  EXPECT_TRUE(log->errors.empty());
}

TEST_F(PlayerPrefsTest, MissingKeysReadDefaultsAndDeletesAreScoped) {
  EXPECT_EQ(PlayerPrefs::GetString("absent", "d"), "d");
  EXPECT_EQ(PlayerPrefs::GetInt("absent", 9), 9);
  EXPECT_EQ(PlayerPrefs::GetFloat("absent", 2.5f), 2.5f);
  EXPECT_FALSE(PlayerPrefs::HasKey("absent"));

  ASSERT_TRUE(PlayerPrefs::SetInt("a", 1));
  ASSERT_TRUE(PlayerPrefs::SetInt("b", 2));
  // Both stores now hold "a", so a delete that reached across them would lose the 5.
  ASSERT_TRUE(SecurePrefs::SetInt("a", 5));
  ASSERT_TRUE(PlayerPrefs::DeleteKey("a"));
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_TRUE(PlayerPrefs::HasKey("b"));
  EXPECT_EQ(SecurePrefs::GetInt("a"), 5) << "same key in the other store is untouched";

  ASSERT_TRUE(PlayerPrefs::DeleteAll());
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  EXPECT_EQ(SecurePrefs::GetInt("a"), 5);
  EXPECT_TRUE(log->errors.empty());
}

TEST_F(PlayerPrefsTest, NewKindReplacesOldAndOtherKindsReadAsDefault) {
  log->ExpectError("PlayerPrefs: \"k\" does not hold a float");
  log->ExpectError("PlayerPrefs: \"k\" does not hold an int");
  ASSERT_TRUE(PlayerPrefs::SetInt("k", 4));
  ASSERT_TRUE(PlayerPrefs::SetString("k", "four"));
  EXPECT_EQ(PlayerPrefs::GetString("k"), "four");
  // Replacing an int with a string is not an error; the two mismatched reads below add one line
  // each.
  EXPECT_TRUE(log->errors.empty());

  EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetFloat("k", -1.0f), -1.0f);
  ASSERT_EQ(log->errors.size(), 2u);
  EXPECT_NE(log->errors[0].find("\"k\""), std::string::npos) << log->errors[0];
}

TEST_F(PlayerPrefsTest, IntOutOfRangeOnDiskReadsAsDefault) {
  log->ExpectError("PlayerPrefs: \"k\" does not hold an int");
  ASSERT_TRUE(PlayerPrefs::SetInt("k", 1));
  // 5000000000 is above the int32 maximum of 2147483647. Cut to 32 bits it would come back as
  // 705032704, so the -1 below shows that the range is checked and the value is not truncated.
  RawDatabase(SaveFile()).Exec("UPDATE prefs SET value = 5000000000 WHERE key = 'k'");
  EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
  EXPECT_EQ(log->errors.size(), 1u);
}

}  // namespace
