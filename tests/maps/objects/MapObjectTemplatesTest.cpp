/*
 * Checks the map object templates in both directions: instantiated and read back by the exporter,
 * and created by the importer from map text. The position of a template in the list is also its
 * type number in that text, so the tests compare the two directly. Further tests look at the parts
 * that race rules depend on, namely tags, triggers, the two faces of a gate and the id of a revive
 * point.
 */
#include "maps/objects/MapObjectTemplates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../platform/EngineFixture.h"
#include "maps/LevelTemplates.h"
#include "maps/MapPath.h"
#include "maps/MapPathToTxtData.h"
#include "maps/MapPathToTxtObType.h"
#include "maps/objects/Chest.h"
#include "maps/objects/Coin.h"
#include "maps/objects/Fuel.h"
#include "maps/objects/Gate.h"
#include "maps/objects/Revive.h"
#include "maps/objects/Star.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace {

using T = MapPathToTxtObType;

// Collects the error lines logged during a test, so that a test can require a silent import.
class MapObjectTemplatesTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    previousSink = Log::SetSink([this](LogLevel level, const std::string& line) {
      if (level == LogLevel::ERROR) errors.push_back(line);
    });
  }
  void TearDown() override {
    // The sink holds a pointer to this fixture, so the previous one has to be back in place before
    // the fixture is destroyed.
    Log::SetSink(previousSink);
    EngineTest::TearDown();
  }
  Log::Sink previousSink;
  std::vector<std::string> errors;
};

// Every slot's template is what the exporter reads back as that slot's type: names, tags and the
// components behind the coin, gate and bridge rules all agree.
TEST_F(MapObjectTemplatesTest, EverySlotExportsAsItsOwnType) {
  const std::vector<std::string>& list = MapObjectTemplates::List();
  ASSERT_EQ(list.size(), 17u);
  for (size_t type = 0; type < list.size(); ++type) {
    SCOPED_TRACE("slot " + std::to_string(type) + " " + list[type]);
    GameObject* o = Resources::Instantiate(list[type]);
    ASSERT_NE(o, nullptr);
    // Gates tell start from finish by x alone.
    o->transform().SetPosition({type == static_cast<size_t>(T::GATE_FINISH) ? 50.0f : 5.0f, 2.0f, 0.0f});
    // A new data object for each slot keeps listOb at exactly one line, the one under test.
    MapPathToTxtData data;
    ASSERT_TRUE(data.AddOb(*o));
    ASSERT_EQ(data.listOb.size(), 1u);
    // The type is the text before the first comma, so slot 7 has to export a line that starts with
    // "7,".
    EXPECT_EQ(data.listOb[0].substr(0, data.listOb[0].find(',')), std::to_string(type));
  }
}

TEST_F(MapObjectTemplatesTest, PickupsCarryTheirTagComponentAndTrigger) {
  struct Case {
    const char* path;
    const char* tag;
  };
  for (const Case& c : {Case{MapObjectTemplates::COIN, Coin::TAG}, Case{MapObjectTemplates::FUEL, Fuel::TAG},
                        Case{MapObjectTemplates::STAR, Star::TAG}, Case{MapObjectTemplates::CHEST, Chest::TAG},
                        Case{MapObjectTemplates::GATE, Gate::TAG}, Case{MapObjectTemplates::REVIVE, Revive::TAG}}) {
    SCOPED_TRACE(c.path);
    GameObject* o = Resources::Instantiate(c.path);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->tag, c.tag);
    auto* collider = o->GetComponent<Collider2D>();
    ASSERT_NE(collider, nullptr);
    EXPECT_TRUE(collider->isTrigger());
  }
  EXPECT_NE(Resources::Instantiate(MapObjectTemplates::FUEL)->GetComponent<Fuel>(), nullptr);
  EXPECT_NE(Resources::Instantiate(MapObjectTemplates::STAR)->GetComponent<Star>()->fxStar, nullptr);
}

// A map text with one line of every kind comes back line for line: each template keeps what its
// line sets (value, turn, order, size, bridge ends) and nothing the line does not carry. The
// exporter lists the props first, then the coins, fuel cans and checkpoints (their groups).
TEST_F(MapObjectTemplatesTest, ImportedLinesExportUnchanged) {
  const std::vector<std::string> props = {
      "0,3,2",          "1,190,4.5",           "5,56,3.5,15.5,3",     "6,70,-1,0,2,3.5,1",  "7,92,4,10,2",
      "8,34,3.25",      "9,125,3,118,3,132,2.5", "10,100,-1,0,6,2,4", "11,160,3,0,4,0.5,1", "12,125,-2,0,14,3,0",
      "13,125,-0.5,0,1,6,0", "14,140,3.25,0,2", "15,145,3.25,350,2",  "16,150,4,5,1"};
  // The first field is the type and the next two are the position; for a coin the fourth is its
  // value, so "2,20,5,25" is a 25 coin at x 20, y 5.
  const std::vector<std::string> grouped = {"2,20,5,25", "2,21.5,5,500", "3,80,4", "4,60,3"};
  std::vector<std::string> expected = props;
  expected.insert(expected.end(), grouped.begin(), grouped.end());
  // Written mixed up: the groups, not the text, decide the order of the export.
  std::vector<std::string> lines = {grouped[0], props[0], grouped[2], props[1], grouped[1], grouped[3]};
  // The first two props are already in the mix above. Starting at the third keeps each line in the
  // text once, as the comparison with expected needs.
  lines.insert(lines.end(), props.begin() + 2, props.end());
  std::string text = "{\"listOb\":[";
  // The first entry gets only its quotes and later ones a comma in front, giving
  // "2,20,5,25","0,3,2" and so on with no trailing comma.
  for (size_t i = 0; i < lines.size(); ++i) text += (i ? ",\"" : "\"") + lines[i] + "\"";
  text += "]}";
  MapPath* piece = LevelTemplates::CreateBase(nullptr, "Piece");
  ASSERT_TRUE(MapPathToTxtData::ImportMap(*piece, text));
  EXPECT_EQ(MapPathToTxtData::ExportMap(*piece).listOb, expected);
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(MapObjectTemplatesTest, TheImporterMakesStartAndFinishGates) {
  MapPath* piece = LevelTemplates::CreateBase(nullptr, "Piece");
  ASSERT_TRUE(MapPathToTxtData::ImportMap(*piece, R"({"listOb":["0,3,2","1,190,4.5"]})"));
  std::vector<Gate*> gates;
  piece->gameObject()->GetComponentsInChildren(gates, true);
  ASSERT_EQ(gates.size(), 2u);
  // The order in which the search returns the gates is left open. The start stands at x = 3 and
  // the finish at x = 190, so a limit of 10 tells them apart.
  Gate* start = gates[0]->transform()->GetPosition().x < 10 ? gates[0] : gates[1];
  Gate* finish = start == gates[0] ? gates[1] : gates[0];
  // Only the finish has its collider on, so a car driving off through the start gate sets off
  // nothing.
  EXPECT_FALSE(start->collider->enabled());
  EXPECT_TRUE(start->startGate->activeSelf());
  EXPECT_FALSE(start->endGate->activeSelf());
  EXPECT_TRUE(finish->collider->enabled());
  EXPECT_FALSE(finish->startGate->activeSelf());
  EXPECT_TRUE(finish->endGate->activeSelf());
  // The height in the line "1,190,4.5" ends up on the finish gate's child object.
  EXPECT_FLOAT_EQ(finish->endGateChild->transform().GetPosition().y, 4.5f);
}

TEST_F(MapObjectTemplatesTest, ARevivePointTakesItsWholeMetreAndHidesItsMarker) {
  GameObject* o = Resources::Instantiate(MapObjectTemplates::REVIVE);
  o->transform().SetPosition({60.75f, 3.0f, 0.0f});
  auto* revive = o->GetComponent<Revive>();
  ASSERT_TRUE(revive->spriteRenderer->enabled());
  // The id is taken and the marker hidden while frames run. Before that the sprite is still on, as
  // the check above shows.
  Frames(2);
  // The fraction is cut, not rounded: 60.75 gives 60 and not 61.
  EXPECT_EQ(revive->id, 60);
  EXPECT_FALSE(revive->spriteRenderer->enabled());
  EXPECT_FALSE(revive->pass);
  revive->CarPass();
  EXPECT_TRUE(revive->pass);
}

}  // namespace
