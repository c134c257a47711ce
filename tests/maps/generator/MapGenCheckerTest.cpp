/*
 * Builds small courses by hand and asks MapGenChecker to accept them or to name the expected
 * problem. The fixture shares one course, object list, settings, layout and limits: SetUp lays the
 * first ground, a test adds ground or objects, and Check turns them into a piece and returns the
 * checker's lines. New ground has to be added before Check, because making the piece carries the
 * course on to x 100 and finishes it. The chain test at the end needs no fixture: it makes whole
 * pieces and looks at how they join.
 */
#include "maps/generator/MapGenChecker.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "maps/MapPathToTxtObData.h"
#include "maps/MapPathToTxtObType.h"
#include "maps/Terain.h"
#include "maps/generator/MapGenCourse.h"
#include "maps/generator/MapGenPiece.h"
#include "maps/generator/MapGenerator.h"

namespace {

using ObType = MapPathToTxtObType;

// A small race the checker judges: a start bank, 60 m to the finish, level ground to x 100.
// Each case changes the ground or the objects and names the problem it must cause.
class MapGenCheckerTest : public ::testing::Test {
 public:  // the cases below change the race from outside
  // The course is left open at x 20, so a case can append its own shape there before Piece adds
  // the rest.
  void SetUp() override {
    settings.maxAngle = 20.0f;
    settings.minAngle = -25.0f;
    settings.dAngle = 0.0f;
    layout.length = 60.0f;
    layout.groundStart = -24.0f;
    layout.groundEnd = 100.0f;
    layout.wallAtStart = true;
    layout.wallAtEnd = false;
    layout.finishGateX = 60.0f;
    layout.raceDistance = 60.0f;
    limits.fuelRange = 100.0f;  // safe gap 60 m
    limits.referenceSpeed = 6.0f;
    limits.fastSpeed = 10.0f;
    course.Begin({-24.0f, 10.0f + MapGenerator::START_WALL_RISE});
    course.LineTo({-24.0f + MapGenerator::START_WALL_RUN, 10.0f});
    // Flat takes a length, not a target x, so the length is worked out from where the course ends
    // now.
    course.Flat(20.0f - course.End().x);
  }

  // Finishes the ground to x 100 and writes the piece.
  MapGenPiece Piece() {
    // The rest is measured from the current end: 80 m from x 20, or 79.7 m after a step 0.3 m
    // long. This changes the shared course, so a second Check in the same test starts from x 100
    // and adds a length of 0.
    course.Flat(100.0f - course.End().x);
    course.Finish();
    MapGenPiece piece;
    piece.data.mapId = settings.mapId;
    piece.data.gravityY = -9.8f;
    piece.data.mapLength = layout.length;
    piece.data.listTerain.push_back(course.ToTerain(0, course.points.size() - 1, -20.0f));
    // The loop copies each object on purpose: Encode fills the text line of the copy, and the
    // entries in obs keep plain fields that a case can still move.
    for (MapPathToTxtObData ob : obs) {
      ob.Encode();
      piece.data.listOb.push_back(ob.data);
    }
    return piece;
  }

  void Add(ObType type, Vector2 pos, int value = 0) {
    MapPathToTxtObData ob;
    ob.type = static_cast<int>(type);
    ob.pos = pos;
    ob.value = value;
    obs.push_back(ob);
  }
  // The order matters to the cases below: the finish gate must be at index 1, where one case
  // erases it, and the can must be last, where others reach it with back(). The can at 30 splits
  // the race into two gaps of 30 m, well within the 60 m allowed.
  void AddGatesAndFuel() {
    Add(ObType::GATE_START, {0.0f, 10.0f});
    Add(ObType::GATE_FINISH, {60.0f, 10.0f});
    Add(ObType::FUEL, {30.0f, 11.0f});
  }
  std::vector<std::string> Check() { return MapGenChecker(settings, layout, limits).Check(Piece(), 0); }

  Terain settings;
  MapGenLayout layout;
  MapGenLimits limits;
  MapGenCourse course;
  std::vector<MapPathToTxtObData> obs;
};

TEST_F(MapGenCheckerTest, ALevelRaceWithGatesAndFuelPasses) {
  AddGatesAndFuel();
  Add(ObType::COIN, {40.0f, 11.5f}, 25);
  const auto problems = Check();
  EXPECT_TRUE(problems.empty()) << problems.front();
}

// A case passes when at least one reported line contains its text, so a change may cause further
// problems without failing the test.
TEST_F(MapGenCheckerTest, WhatACarCannotDriveIsFound) {
  struct Case {
    const char* problem;  // part of the line the checker must write
    std::function<void(MapGenCheckerTest&)> change;
  };
  const std::vector<Case> cases = {
      {"climb of", [](MapGenCheckerTest& t) { t.course.LineTo(t.course.End() + Vector2{0.3f, 0.8f}); }},
      {"steeper than 25.0 deg", [](MapGenCheckerTest& t) {  // a long climb past the level's 20 degrees
         // EaseLength turns the 6 m climb and an angle of 35 degrees into the length of the slope,
         // which puts it well above the 25 degrees named in the message.
         t.course.Ease(6.0f, MapGenCourse::EaseLength(6.0f, 35.0f), 2.0f, 0.33f);
       }},
      {"drop of", [](MapGenCheckerTest& t) { t.course.LineTo(t.course.End() + Vector2{0.5f, -4.0f}); }},
      {"folds over itself", [](MapGenCheckerTest& t) {
         // The three steps put points at x 22, 21 and 24, so the middle one runs backwards. The
         // heights add up to 1 + 0.5 - 1.5 = 0, and the ground goes on at its old level.
         t.course.LineTo(t.course.End() + Vector2{2.0f, 1.0f});
         t.course.LineTo(t.course.End() + Vector2{-1.0f, 0.5f});  // back over the ground before
         t.course.LineTo(t.course.End() + Vector2{3.0f, -1.5f});
       }},
      {"lands on a lip", [](MapGenCheckerTest& t) {  // a kicker throws the car onto a cliff's edge
         t.course.Kicker(1.2f, 25.0f);
         t.course.Flat(6.0f);
         t.course.LineTo(t.course.End() + Vector2{0.3f, -1.0f});
       }},
      {"finish gates, expected 1", [](MapGenCheckerTest& t) { t.obs.erase(t.obs.begin() + 1); }},
      {"fuel gap of", [](MapGenCheckerTest& t) {  // safe gap 48 m: the can at 5 leaves 55 m to the finish
         t.limits.fuelRange = 80.0f;
         t.obs.back().pos.x = 5.0f;
       }},
      {"is in the ground", [](MapGenCheckerTest& t) { t.Add(ObType::COIN, {45.0f, 10.2f}, 5); }},
      {"out of the car's reach", [](MapGenCheckerTest& t) { t.obs.back().pos.y = 14.0f; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.problem);
    MapGenCheckerTest& t = *this;
    // All cases run on one fixture, so the course, the objects and the fuel range that an earlier
    // case changed are set up again here. A new case that changes the settings, the layout or
    // another limit needs its reset added here as well.
    t.course.Begin({-24.0f, 10.0f + MapGenerator::START_WALL_RISE});
    t.course.LineTo({-24.0f + MapGenerator::START_WALL_RUN, 10.0f});
    t.course.Flat(20.0f - t.course.End().x);
    t.obs.clear();
    t.limits.fuelRange = 100.0f;
    t.AddGatesAndFuel();
    c.change(t);
    const auto problems = t.Check();
    bool found = false;
    for (const std::string& p : problems) found = found || p.find(c.problem) != std::string::npos;
    EXPECT_TRUE(found) << (problems.empty() ? std::string("no problem found") : problems.front());
  }
}

TEST_F(MapGenCheckerTest, FuelGapsAreCountedFromTheStartToTheFinish) {
  Add(ObType::GATE_START, {0.0f, 10.0f});
  Add(ObType::GATE_FINISH, {60.0f, 10.0f});
  limits.fuelRange = 50.0f;  // safe gap 30 m: 0 -> 25 -> 55 -> 60 fits, without the can at 25 it does not
  Add(ObType::FUEL, {25.0f, 11.0f});
  Add(ObType::FUEL, {55.0f, 11.0f});
  EXPECT_TRUE(Check().empty());
  // Index 2 is the can at 25, after the two gates. What remains is 0 -> 55 -> 60, so only the
  // first gap exceeds 30 m and exactly one problem is due.
  obs.erase(obs.begin() + 2);
  const auto problems = Check();
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems.front().find("fuel gap of 55.0 m from distance 0.0"), std::string::npos) << problems.front();
}

TEST(MapGenCheckerChainTest, PiecesMustMeetAtOneHeight) {
  auto piece = [](float startY, float endY) {
    MapGenCourse course;
    course.Begin({0.0f, startY});
    course.Flat(20.0f);
    // The height changes between x 20 and x 80, which leaves level ground at both ends where
    // pieces meet. piece(10, 12) climbs 2 m over those 60 m.
    course.Ease(endY - startY, 60.0f, 5.0f, 0.33f);
    course.Flat(150.0f - course.End().x);
    course.Finish();
    MapGenPiece p;
    p.data.mapLength = 150.0f;
    p.data.gravityY = -9.8f;
    p.data.listTerain.push_back(course.ToTerain(0, course.points.size() - 1, -20.0f));
    MapPathToTxtObData fuel;
    fuel.type = static_cast<int>(MapPathToTxtObType::FUEL);
    fuel.pos = {75.0f, course.End().y + 1.0f};
    fuel.Encode();
    p.data.listOb.push_back(fuel.data);
    return p;
  };
  MapGenLimits limits;
  limits.fuelRange = 250.0f;  // 150 m safe: a can every 150 m
  // The ends meet at 12 and at 8. The cans stand at 75, 225 and 375 of 450 m, so the gaps are 75,
  // 150, 150 and 75 m, and the longest just equals the allowed 150.
  EXPECT_TRUE(MapGenChecker::CheckChain({piece(10, 12), piece(12, 8), piece(8, 8)}, 150.0f, 450.0f, limits).empty());
  const auto problems = MapGenChecker::CheckChain({piece(10, 12), piece(12.5f, 8)}, 150.0f, 300.0f, limits);
  ASSERT_FALSE(problems.empty());
  EXPECT_NE(problems.front().find("joint 0-1: heights 12.0 and 12.5 differ"), std::string::npos) << problems.front();
}

}  // namespace
