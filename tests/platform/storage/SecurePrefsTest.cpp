/*
 * Exercises SecurePrefs, whose rows carry a signature (mac) that depends on a secret stored in the
 * same save file. The tampering tests write through the public setters, alter rows or the secret
 * through a second raw connection, then read and expect the caller's default plus one log line per
 * rejected read. Other tests cover round trips, deletes that leave the plain store alone, and kind
 * mismatches that are reported without losing the value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "platform/storage/SecurePrefs.h"
#include "platform/storage/PlayerPrefs.h"
#include "StorageTestSupport.h"

using namespace storage_test;

namespace {

class SecurePrefsTest : public StorageFixture {};

TEST_F(SecurePrefsTest, ValuesOfEveryKindSurviveReopening) {
  const std::string withNul("a\0b", 3);
  // The literal is split after \xa7 because a hex escape takes in every hex digit that follows,
  // and the "e" of "er" is one. The two escaped bytes form a single UTF-8 character, so the round
  // trip covers non-ASCII text as well as quotes.
  const std::string text = "{\"coin\":12,\"name\":\"Ra\xc3\xa7" "er 'x'\"}";
  ASSERT_TRUE(SecurePrefs::SetString("pref_data", text));
  ASSERT_TRUE(SecurePrefs::SetString("nul", withNul));
  ASSERT_TRUE(SecurePrefs::SetString("empty", ""));
  ASSERT_TRUE(SecurePrefs::SetInt("int_min", std::numeric_limits<int32_t>::min()));
  ASSERT_TRUE(SecurePrefs::SetInt("int_max", std::numeric_limits<int32_t>::max()));
  ASSERT_TRUE(SecurePrefs::SetFloat("tenth", 0.1f));
  ASSERT_TRUE(SecurePrefs::SetFloat("tiny", std::numeric_limits<float>::denorm_min()));
  ASSERT_TRUE(SecurePrefs::SetFloat("negative_zero", -0.0f));
  ASSERT_TRUE(SecurePrefs::SetLong("long_min", std::numeric_limits<int64_t>::min()));
  ASSERT_TRUE(SecurePrefs::SetLong("coins", 9'000'000'000'123LL));

  Storage::Close();
  ASSERT_TRUE(Storage::Open(dir.Path()));

  EXPECT_EQ(SecurePrefs::GetString("pref_data"), text);
  EXPECT_EQ(SecurePrefs::GetString("nul"), withNul);
  EXPECT_EQ(SecurePrefs::GetString("empty", "default"), "");
  EXPECT_EQ(SecurePrefs::GetInt("int_min"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(SecurePrefs::GetInt("int_max"), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(SecurePrefs::GetFloat("tenth"), 0.1f);
  EXPECT_EQ(SecurePrefs::GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
  // -0.0f == 0.0f is true, so only the sign bit shows that the sign was stored. The default 1.0f
  // has a clear sign bit and would fail this check.
  EXPECT_TRUE(std::signbit(SecurePrefs::GetFloat("negative_zero", 1.0f)));
  EXPECT_EQ(SecurePrefs::GetLong("long_min"), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(SecurePrefs::GetLong("coins"), 9'000'000'000'123LL);
  EXPECT_TRUE(log->errors.empty());
}

TEST_F(SecurePrefsTest, MissingAndDeletedKeysReadAsDefaults) {
  EXPECT_EQ(SecurePrefs::GetString("absent", "d"), "d");
  EXPECT_EQ(SecurePrefs::GetInt("absent", 1), 1);
  EXPECT_EQ(SecurePrefs::GetFloat("absent", 1.0f), 1.0f);
  EXPECT_EQ(SecurePrefs::GetLong("absent", -5), -5);
  EXPECT_FALSE(SecurePrefs::HasKey("absent"));

  ASSERT_TRUE(SecurePrefs::SetInt("a", 1));
  ASSERT_TRUE(SecurePrefs::SetInt("b", 2));
  ASSERT_TRUE(PlayerPrefs::SetInt("a", 3));
  EXPECT_TRUE(SecurePrefs::HasKey("a"));
  ASSERT_TRUE(SecurePrefs::DeleteKey("a"));
  EXPECT_FALSE(SecurePrefs::HasKey("a"));
  EXPECT_EQ(SecurePrefs::GetInt("a", -1), -1);
  EXPECT_EQ(SecurePrefs::GetInt("b"), 2);

  ASSERT_TRUE(SecurePrefs::DeleteAll());
  EXPECT_FALSE(SecurePrefs::HasKey("b"));
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 3) << "the plain store is separate";

  // The secret survives DeleteAll: values written afterwards still verify after reopening.
  ASSERT_TRUE(SecurePrefs::SetInt("c", 4));
  Storage::Close();
  ASSERT_TRUE(Storage::Open(dir.Path()));
  EXPECT_EQ(SecurePrefs::GetInt("c"), 4);
  EXPECT_TRUE(log->errors.empty());
}

struct TamperCase {
  const char* name;
  // Returns nothing because ASSERT_TRUE inside the lambdas needs a void function.
  std::function<void()> write;
  std::string sql;     // run on a second connection
  bool reopen;         // the change only shows once the file is opened again
  std::function<bool()> readsDefault;
};

// Each case starts from emptied stores, writes signed rows, changes the file behind the open
// connection and reads. The read must give the default, log one line free of the value and the
// secret, and leave a copy of the rejected text that a second read doesn't change.
TEST_F(SecurePrefsTest, TamperedValueReadsAsAbsentWithOneErrorLine) {
  log->ExpectError("SecurePrefs: \"pref_data\" failed its integrity check");
  // pref_gems gives the copied-row case a source whose signature is genuine for its own key, so
  // the copy is rejected only if the key is part of what is signed.
  auto writeProfile = [] {
    ASSERT_TRUE(SecurePrefs::SetString("pref_data", "{\"coin\":10}"));
    ASSERT_TRUE(SecurePrefs::SetString("pref_gems", "{\"coin\":777}"));
  };
  auto profileDefault = [] { return SecurePrefs::GetString("pref_data", "none") == "none"; };
  // In the changed-kind case the text "77" would also pass as a number, so the default there comes
  // from the signature covering the kind, not from a failed parse.
  const TamperCase cases[] = {
      {"value edited", writeProfile, "UPDATE secure_prefs SET value = '{\"coin\":99999}' WHERE key = 'pref_data'",
       false, profileDefault},
      {"signature emptied", writeProfile, "UPDATE secure_prefs SET mac = x'' WHERE key = 'pref_data'", false,
       profileDefault},
      {"signature zeroed", writeProfile, "UPDATE secure_prefs SET mac = zeroblob(32) WHERE key = 'pref_data'", false,
       profileDefault},
      {"row of another key copied over", writeProfile,
       "UPDATE secure_prefs SET (kind, value, mac) = (SELECT kind, value, mac FROM secure_prefs WHERE key = "
       "'pref_gems') WHERE key = 'pref_data'",
       false, profileDefault},
      {"kind changed with the value kept", [] { ASSERT_TRUE(SecurePrefs::SetString("pref_data", "77")); },
       "UPDATE secure_prefs SET kind = 2 WHERE key = 'pref_data'", false,
       [] { return SecurePrefs::GetInt("pref_data", -1) == -1; }},
      {"installation secret replaced", writeProfile,
       "UPDATE meta SET value = randomblob(32) WHERE name = 'secret'", true, profileDefault},
  };
  for (const TamperCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(SecurePrefs::DeleteAll());
    // Rejected copies live in PlayerPrefs, so one left by the previous case would be mistaken for
    // this one's.
    ASSERT_TRUE(PlayerPrefs::DeleteAll());
    c.write();
    std::string secret;
    {
      RawDatabase raw(SaveFile());
      // Read before the case's SQL runs, since the last case overwrites the secret.
      secret = raw.QueryBytes("SELECT value FROM meta WHERE name = 'secret'");
      raw.Exec(c.sql);
    }
    if (c.reopen) {
      Storage::Close();
      ASSERT_TRUE(Storage::Open(dir.Path()));
    }
    log->errors.clear();
    EXPECT_TRUE(c.readsDefault());
    ASSERT_EQ(log->errors.size(), 1u);
    const std::string& line = log->errors[0];
    EXPECT_NE(line.find("\"pref_data\""), std::string::npos) << line;
    EXPECT_EQ(line.find("coin"), std::string::npos) << "the value stays out of the log: " << line;
    EXPECT_EQ(line.find(Hex(secret)), std::string::npos);
    // An empty secret would be found at position 0 and fail here, so the check can't pass by
    // having nothing to look for.
    EXPECT_EQ(line.find(secret), std::string::npos);

    // The rejected text is kept aside before anything can overwrite it, and only once.
    const std::string keptKey = std::string(SecurePrefs::REJECTED_PREFIX) + "pref_data";
    std::string kept = PlayerPrefs::GetString(keptKey);
    EXPECT_FALSE(kept.empty());
    c.readsDefault();
    EXPECT_EQ(PlayerPrefs::GetString(keptKey), kept);
    // The extra read above logged its own line. Keeping just the first makes the final count stay
    // 1 if the new write and read are silent.
    log->errors.erase(log->errors.begin() + 1, log->errors.end());

    // Writing again replaces the forged row with a good one.
    ASSERT_TRUE(SecurePrefs::SetString("pref_data", "fresh"));
    EXPECT_EQ(SecurePrefs::GetString("pref_data"), "fresh");
    EXPECT_EQ(log->errors.size(), 1u);
  }
}

TEST_F(SecurePrefsTest, RowMovedFromAnotherInstallationDoesNotVerify) {
  log->ExpectError("SecurePrefs: \"coins\" failed its integrity check");
  TempDir other;
  ASSERT_TRUE(Storage::Open(other.Path()));
  ASSERT_TRUE(SecurePrefs::SetLong("coins", 1'000'000));
  // Opening dir while the other folder is open switches the store, so the two "coins" rows are
  // signed in separate save files.
  ASSERT_TRUE(Storage::Open(dir.Path()));
  ASSERT_TRUE(SecurePrefs::SetLong("coins", 10));
  {
    RawDatabase raw(SaveFile());
    raw.Exec("ATTACH DATABASE '" + other.File("save.db") + "' AS other");
    // The row arrives whole, under the same key and with its own signature, so what sets it apart
    // is the secret it was signed with.
    raw.Exec("UPDATE secure_prefs SET (kind, value, mac) = (SELECT kind, value, mac FROM other.secure_prefs "
             "WHERE key = 'coins') WHERE key = 'coins'");
  }
  log->errors.clear();
  EXPECT_EQ(SecurePrefs::GetLong("coins", -1), -1);
  // HasKey verifies too: a row that fails its check counts as absent and logs a second line. After
  // a mere kind mismatch, HasKey stays true.
  EXPECT_FALSE(SecurePrefs::HasKey("coins"));
  EXPECT_EQ(log->errors.size(), 2u) << "one line per read";
}

struct KindCase {
  const char* name;
  std::function<bool()> write;
  std::function<bool()> readsDefault;
};

// The cases share "k" without clearing it, since each write replaces both value and kind. A long
// of 12 is refused as an int even though it would fit: the stored kind decides, not the value.
TEST_F(SecurePrefsTest, ValueReadAsAnotherKindReadsAsAbsent) {
  log->ExpectError("SecurePrefs: \"k\" holds a");
  const KindCase cases[] = {
      {"string as int", [] { return SecurePrefs::SetString("k", "12"); },
       [] { return SecurePrefs::GetInt("k", -1) == -1; }},
      {"string as float", [] { return SecurePrefs::SetString("k", "1.5"); },
       [] { return SecurePrefs::GetFloat("k", -1.0f) == -1.0f; }},
      {"string as long", [] { return SecurePrefs::SetString("k", "12"); },
       [] { return SecurePrefs::GetLong("k", -1) == -1; }},
      {"int as string", [] { return SecurePrefs::SetInt("k", 12); },
       [] { return SecurePrefs::GetString("k", "d") == "d"; }},
      {"int as float", [] { return SecurePrefs::SetInt("k", 12); },
       [] { return SecurePrefs::GetFloat("k", -1.0f) == -1.0f; }},
      {"float as int", [] { return SecurePrefs::SetFloat("k", 12.0f); },
       [] { return SecurePrefs::GetInt("k", -1) == -1; }},
      {"long as int", [] { return SecurePrefs::SetLong("k", 12); },
       [] { return SecurePrefs::GetInt("k", -1) == -1; }},
      {"float as string", [] { return SecurePrefs::SetFloat("k", 2.0f); },
       [] { return SecurePrefs::GetString("k", "d") == "d"; }},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.write());
    log->errors.clear();
    EXPECT_TRUE(c.readsDefault());
    ASSERT_EQ(log->errors.size(), 1u);
    EXPECT_NE(log->errors[0].find("\"k\""), std::string::npos) << log->errors[0];
    EXPECT_TRUE(SecurePrefs::HasKey("k")) << "the value itself is intact";
  }
}

TEST_F(SecurePrefsTest, LongReadsAnIntWithoutComplaint) {
  ASSERT_TRUE(SecurePrefs::SetInt("k", -7));
  // Widening an int to a long can't lose anything, so this mismatch is accepted; -7 shows that the
  // sign is kept.
  EXPECT_EQ(SecurePrefs::GetLong("k", 0), -7);
  EXPECT_TRUE(log->errors.empty());
}

}  // namespace
