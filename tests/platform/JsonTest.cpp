/*
 * Checks the conversion of records to JSON text and back. Small structs declare their fields
 * through JSON_FIELDS or JSON_VISITOR, and Profile nests them with maps, vectors, an enum and an
 * optional. The tests write a filled SampleProfile, read text into fresh or already filled
 * records, and feed in wrong types, nulls and broken text. A field of the wrong type is reported
 * while the rest is still read; text that does not parse leaves the whole record alone.
 */
#include "platform/Json.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Travels as its number: TIRE is written as 2, and the text "TIRE" is refused on reading.
enum class Part { ENGINE = 0, SUSPENSION = 1, TIRE = 2, FUEL = 3 };

struct ItemCar {
  int carId = 0;
  int selectedSkinId = 0;
  std::vector<int> listSkinUnlock;
  int engine = 0;

  // Has to be spelled out because the other constructor suppresses it, and dicCarData[3] needs it
  // to create a missing entry.
  ItemCar() = default;
  explicit ItemCar(int id) : carId(id) {}
  bool operator==(const ItemCar&) const = default;
};
// These names become the keys, in this order, so a reordering changes the text that the writing
// test expects.
JSON_FIELDS(ItemCar, carId, selectedSkinId, listSkinUnlock, engine)

struct Garage {
  int selectedCarId = 0;
  std::map<int, ItemCar> dicCarData;

  // Starts with car 0, so a test can tell whether reading merges into the map or replaces it.
  Garage() { dicCarData.emplace(0, ItemCar(0)); }
  bool operator==(const Garage&) const = default;
};
JSON_FIELDS(Garage, selectedCarId, dicCarData)

// Defaults that are not zero, so a read that resets a field is caught.
struct Stats {
  int numFlip = 4;
  float airTime = 1.5f;
  int64_t totalDistance = 30;
  bool operator==(const Stats&) const = default;
};
JSON_FIELDS(Stats, numFlip, airTime, totalDistance)

struct Profile {
  std::string playerId;
  std::string name = "Racer";
  int64_t coin = 0;
  Garage carData;
  Stats statData;
  bool isVip = false;
  Part favourite = Part::FUEL;
  std::optional<std::string> nickname;
  std::map<int64_t, double> bestTimes;
  std::vector<Stats> history;
  bool operator==(const Profile&) const = default;
};
JSON_FIELDS(Profile, playerId, name, coin, carData, statData, isVip, favourite, nickname, bestTimes, history)

// A renamed field through the long form.
struct Point {
  float px = 0;
  float py = 0;
  bool operator==(const Point&) const = default;
};
// One visitor serves both directions: px is written under "x" and read back from it.
JSON_VISITOR(Point) {
  visit("x", self.px);
  visit("y", self.py);
}

// The values are picked for their edges: nine billion does not fit in 32 bits, as a value or as a
// map key, and -1 is a negative key. nickname stays unset so that it is written as null.
Profile SampleProfile() {
  Profile p;
  p.playerId = "Player_1234567890";
  p.name = "Racer937";
  p.coin = 9'000'000'000LL;
  p.carData.selectedCarId = 3;
  p.carData.dicCarData[3] = ItemCar(3);
  p.carData.dicCarData[3].listSkinUnlock = {0, 2};
  p.carData.dicCarData[3].engine = 5;
  p.statData = {7, 0.1f, 12345};
  p.isVip = true;
  p.favourite = Part::TIRE;
  p.bestTimes = {{-1, 2.5}, {9'000'000'000LL, 61.25}};
  p.history = {Stats{1, 2.0f, 3}};
  return p;
}

TEST(JsonTest, RecordIsWrittenInDeclarationOrderWithDecimalMapKeys) {
  // 0.1f must come out as 0.1, not as the longer digits it has when widened to double, and whole
  // floats keep their ".0". Map entries follow std::map order, so "-1" precedes "9000000000".
  EXPECT_EQ(ToJsonText(SampleProfile()),
            R"({"playerId":"Player_1234567890","name":"Racer937","coin":9000000000,)"
            R"("carData":{"selectedCarId":3,"dicCarData":{)"
            R"("0":{"carId":0,"selectedSkinId":0,"listSkinUnlock":[],"engine":0},)"
            R"("3":{"carId":3,"selectedSkinId":0,"listSkinUnlock":[0,2],"engine":5}}},)"
            R"("statData":{"numFlip":7,"airTime":0.1,"totalDistance":12345},"isVip":true,"favourite":2,)"
            R"("nickname":null,"bestTimes":{"-1":2.5,"9000000000":61.25},)"
            R"("history":[{"numFlip":1,"airTime":2.0,"totalDistance":3}]})");
  EXPECT_EQ(ToJsonText(Point{1.5f, -2.0f}), R"({"x":1.5,"y":-2.0})");
}

TEST(JsonTest, RoundTripRestoresEveryField) {
  Profile original = SampleProfile();
  // The sample leaves the optional empty; setting it covers the case with a value.
  original.nickname = "Ace";
  Profile loaded;
  std::string error;
  ASSERT_TRUE(FromJsonText(ToJsonText(original), loaded, &error)) << error;
  // Equality is exact, floats included, so the written digits of 0.1f must read back to the same
  // float.
  EXPECT_EQ(loaded, original);

  Point point;
  // The whole number 3 is accepted for a float field.
  ASSERT_TRUE(FromJsonText(R"({"x":3,"y":0.25})", point));
  EXPECT_EQ(point, (Point{3.0f, 0.25f}));
}

TEST(JsonTest, MissingKeysKeepConstructorDefaultsAndNestedRecordsFillInPlace) {
  Profile loaded;
  std::string error;
  ASSERT_TRUE(FromJsonText(R"({"coin":5,"carData":{"dicCarData":{"3":{"carId":3}}},"statData":{"numFlip":9}})",
                           loaded, &error))
      << error;
  EXPECT_EQ(loaded.coin, 5);
  EXPECT_EQ(loaded.name, "Racer");
  EXPECT_EQ(loaded.favourite, Part::FUEL);
  EXPECT_EQ(loaded.carData.selectedCarId, 0);
  ASSERT_EQ(loaded.carData.dicCarData.size(), 2u) << "the constructor's car 0 survives";
  EXPECT_EQ(loaded.carData.dicCarData.at(0), ItemCar(0));
  // The entry for key 3 did not exist, so it starts from defaults and takes carId from the text.
  EXPECT_EQ(loaded.carData.dicCarData.at(3), ItemCar(3));
  EXPECT_EQ(loaded.statData.numFlip, 9);
  EXPECT_EQ(loaded.statData.airTime, 1.5f);
  EXPECT_EQ(loaded.statData.totalDistance, 30);

  // In place: what the record already held stays where the text is silent.
  Profile held = SampleProfile();
  ASSERT_TRUE(FromJsonText(R"({"statData":{"numFlip":1},"carData":{"dicCarData":{"5":{}}}})", held));
  EXPECT_EQ(held.statData.numFlip, 1);
  EXPECT_EQ(held.statData.airTime, 0.1f);
  EXPECT_EQ(held.carData.selectedCarId, 3);
  // The sample holds cars 0 and 3; the empty object under "5" adds a third with default fields.
  EXPECT_EQ(held.carData.dicCarData.size(), 3u);
  EXPECT_EQ(held.carData.dicCarData.at(3).engine, 5);
}

TEST(JsonTest, UnknownKeysAreIgnored) {
  Profile loaded;
  ASSERT_TRUE(FromJsonText(R"({"legacy":{"a":[1,2]},"coin":8,"statData":{"extra":true,"numFlip":2},"zzz":null})",
                           loaded));
  EXPECT_EQ(loaded.coin, 8);
  EXPECT_EQ(loaded.statData.numFlip, 2);
  EXPECT_EQ(loaded.statData.airTime, 1.5f);
}

struct WrongTypeCase {
  const char* text;       // merged into {"coin":7, ...}
  const char* issuePath;  // start of the reported issue
  // Returns true if the refused field held its default and, where the case has good neighbours,
  // those were read.
  std::function<bool(const Profile&)> kept;
};

TEST(JsonTest, WrongTypesKeepTheDefaultAndReportTheFirstProblem) {
  const Profile fresh;
  // An int refuses both 3000000000, above its maximum of 2147483647, and the fraction 2.5. Issue
  // paths join field names and map keys with dots and give vector positions in brackets.
  const WrongTypeCase cases[] = {
      {R"("name":5)", "name:", [&](const Profile& p) { return p.name == fresh.name; }},
      {R"("playerId":["a"])", "playerId:", [&](const Profile& p) { return p.playerId.empty(); }},
      {R"("isVip":1)", "isVip:", [](const Profile& p) { return !p.isVip; }},
      {R"("favourite":"TIRE")", "favourite:", [](const Profile& p) { return p.favourite == Part::FUEL; }},
      {R"("carData":[])", "carData:", [&](const Profile& p) { return p.carData == fresh.carData; }},
      {R"("carData":{"dicCarData":[1]})", "carData.dicCarData:",
       [&](const Profile& p) { return p.carData.dicCarData == fresh.carData.dicCarData; }},
      {R"("carData":{"dicCarData":{"two":{"carId":2}}})", "carData.dicCarData.two:",
       [](const Profile& p) { return p.carData.dicCarData.size() == 1; }},
      {R"("carData":{"dicCarData":{"2":"car"}})", "carData.dicCarData.2:",
       [](const Profile& p) { return p.carData.dicCarData.count(2) == 0; }},
      {R"("carData":{"dicCarData":{"0":{"engine":2,"listSkinUnlock":[1,"x",3]}}})",
       "carData.dicCarData.0.listSkinUnlock[1]:",
       [](const Profile& p) {
         const ItemCar& car = p.carData.dicCarData.at(0);
         // The refused "x" leaves a 0 in its place, so 3 keeps index 2.
         return car.listSkinUnlock == std::vector<int>{1, 0, 3} && car.engine == 2;
       }},
      {R"("statData":{"numFlip":3000000000,"airTime":2})", "statData.numFlip:",
       [](const Profile& p) { return p.statData.numFlip == 4 && p.statData.airTime == 2.0f; }},
      {R"("statData":{"numFlip":2.5})", "statData.numFlip:", [](const Profile& p) { return p.statData.numFlip == 4; }},
      {R"("statData":{"airTime":"fast"})", "statData.airTime:",
       [](const Profile& p) { return p.statData.airTime == 1.5f; }},
      {R"("nickname":7)", "nickname:", [](const Profile& p) { return !p.nickname.has_value(); }},
      {R"("history":{"0":{}})", "history:", [](const Profile& p) { return p.history.empty(); }},
  };
  for (const WrongTypeCase& c : cases) {
    SCOPED_TRACE(c.text);
    Profile loaded;
    std::string issue;
    // The first case becomes {"coin":7,"name":5}. False means that something was refused, not that
    // nothing was read.
    EXPECT_FALSE(FromJsonText(std::string(R"({"coin":7,)") + c.text + "}", loaded, &issue));
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(issue.rfind(c.issuePath, 0), 0u) << issue;
    EXPECT_TRUE(c.kept(loaded));
    EXPECT_EQ(loaded.coin, 7) << "the other fields are still read";
  }
  // A coin count given as text is refused too.
  Profile loaded;
  EXPECT_FALSE(FromJsonText(R"({"coin":"7"})", loaded));
  EXPECT_EQ(loaded.coin, 0);
}

TEST(JsonTest, NullsReadAsEmpty) {
  Profile loaded = SampleProfile();
  loaded.nickname = "Ace";
  std::string issue;
  EXPECT_FALSE(FromJsonText(R"({"name":null,"nickname":null,"history":null,"carData":null,)"
                            R"("statData":{"numFlip":null}})",
                            loaded, &issue));
  // name, history and carData are null too, yet the number is the first problem reported, so those
  // nulls are not errors.
  EXPECT_EQ(issue.rfind("statData.numFlip:", 0), 0u) << "a number cannot be null: " << issue;
  EXPECT_EQ(loaded.name, "");
  EXPECT_FALSE(loaded.nickname.has_value());
  EXPECT_TRUE(loaded.history.empty());
  EXPECT_EQ(loaded.carData, SampleProfile().carData) << "a null record keeps what it held";
  EXPECT_EQ(loaded.statData.numFlip, 7);
}

TEST(JsonTest, BadTextIsRefusedWithoutThrowingAndLeavesTheRecord) {
  const std::string deep(100000, '[');
  // Correctly closed and one level past the limit, so depth alone can be the reason for refusal.
  const std::string tooDeep = std::string(JSON_MAX_DEPTH + 1, '[') + std::string(JSON_MAX_DEPTH + 1, ']');
  for (const std::string& text : {std::string(), std::string("{"), std::string(R"({"coin":})"), std::string("nul"),
                                  std::string("[1,2"), std::string("{} trailing"), deep, tooDeep}) {
    SCOPED_TRACE(text.substr(0, 20));
    // Starts as an object, so the null found below shows that a failed parse resets its output.
    Json parsed = Json::object();
    std::string error;
    EXPECT_FALSE(ParseJson(text, parsed, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(parsed.is_null());

    Profile loaded = SampleProfile();
    EXPECT_FALSE(FromJsonText(text, loaded));
    // Unlike a wrong type, a syntax error must not let even one field through.
    EXPECT_EQ(loaded, SampleProfile());
  }
  Json nested;
  // Exactly at the limit, which must still be accepted.
  const std::string deepest = std::string(JSON_MAX_DEPTH, '[') + std::string(JSON_MAX_DEPTH, ']');
  EXPECT_TRUE(ParseJson(deepest, nested));
  EXPECT_TRUE(ParseJson(R"(["[[[[", "\"{{{{"])", nested)) << "brackets inside strings do not count";
}

TEST(JsonTest, TextThatIsNotUtf8IsStillWrittenAsValidJson) {
  Profile profile;
  // Neither 0xFF nor 0xFE can occur in UTF-8. Each one is replaced by U+FFFD, the bytes EF BF BD,
  // so two bad bytes give two replacements.
  profile.name = "Ra\xff\xfe";
  Json parsed;
  ASSERT_TRUE(ParseJson(ToJsonText(profile), parsed));
  EXPECT_EQ(parsed["name"], "Ra\xef\xbf\xbd\xef\xbf\xbd");
}

}  // namespace
