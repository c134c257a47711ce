/*
 * Places chests in a running engine scene and checks their skin, animation tracks, sprites and
 * collider. SetUp replaces the global configuration and adventure progress with small ones made
 * for the test, and TearDown puts the old ones back. A chest finds its reward by the selected
 * level and its own id, and its earlier opening in the progress data, all while it is being set
 * up. Tests therefore change those globals before they call Place, which creates the chest and
 * runs the frames it needs.
 */
#include "maps/objects/Chest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../../platform/EngineFixture.h"
#include "data/GameConfig.h"
#include "maps/objects/MapObjectTemplates.h"
#include "modes/LevelAdventureData.h"
#include "platform/Resources.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace {

constexpr int MAP = 4;

class ChestTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Both globals are saved before Init and Use can replace them, so TearDown returns what was
    // there before the test.
    savedConfig = GameConfig::CONFIG;
    savedProgress = LevelAdventureData::DATA;
    GameConfig::Init();
    // The edits go to a copy, so the object Init loaded keeps its own list of maps.
    auto config = std::make_shared<GameConfig>(*GameConfig::CONFIG);
    LevelAdventureItemConfig map;
    map.level = MAP;
    // Each id carries its type number, as in "chest2". Type 7 stands for a type without a skin of
    // its own.
    for (int type : {0, 1, 2, 7}) {
      LevelAdventureChestRewardConfig reward;
      reward.id = "chest" + std::to_string(type);
      reward.chestRewardConfig.type = static_cast<ChestType>(type);
      map.listReward.push_back(reward);
    }
    // This map becomes the only one configured, which is why MAP + 1 can serve as a map without
    // configuration.
    config->levelAdventureConfig.listLevelAdventureItemConfig = {map};
    GameConfig::Use(config, "test");
    LevelAdventureData::DATA = std::make_shared<LevelAdventureData>();
    LevelAdventureData::DATA->selectedLevel = MAP;
  }
  void TearDown() override {
    // The engine is taken down first, while the test's configuration and progress are still in
    // place.
    EngineTest::TearDown();
    GameConfig::CONFIG = savedConfig;
    LevelAdventureData::DATA = savedProgress;
  }
  Chest* Place(const std::string& id) {
    GameObject* o = Resources::Instantiate(MapObjectTemplates::CHEST);
    auto* chest = o->GetComponent<Chest>();
    // The id must be set between creation and the first frame, because the chest looks up its
    // reward when it starts.
    chest->chestId = id;
    Frames(2);  // set up when it starts
    return chest;
  }
  static SpriteRenderer* Piece(Chest* chest, const char* slot) { return chest->look->SlotObject(slot)->GetComponent<SpriteRenderer>(); }
  static SpriteRenderer* Lid(Chest* chest) { return Piece(chest, "lid"); }
  std::shared_ptr<GameConfig> savedConfig;
  std::shared_ptr<LevelAdventureData> savedProgress;
};

TEST_F(ChestTest, TheRewardTypeChoosesTheSkin) {
  struct Case {
    const char* id;
    const char* skin;
    const char* picture;  // of the lid
  };
  // In the last case the skin name stays empty, yet the lid shows the cheap picture, so an unknown
  // type still gives a visible chest.
  for (const Case& c : {Case{"chest0", Chest::SKIN_CHEAP, "Sprites/Skeletons/Chest/Cheap/Lid"},
                        Case{"chest1", Chest::SKIN_SILVER, "Sprites/Skeletons/Chest/Silver/Lid"},
                        Case{"chest2", Chest::SKIN_GOLDEN, "Sprites/Skeletons/Chest/Golden/Lid"},
                        Case{"chest7", "", "Sprites/Skeletons/Chest/Cheap/Lid"}}) {
    SCOPED_TRACE(c.id);
    Chest* chest = Place(c.id);
    EXPECT_TRUE(chest->gameObject()->activeSelf());
    EXPECT_TRUE(chest->IsSetUp());
    EXPECT_EQ(chest->Skin(), c.skin);
    EXPECT_EQ(Lid(chest)->sprite, c.picture);
    EXPECT_EQ(chest->Animation(0), Chest::ANIMATION_IDLE);
    EXPECT_EQ(chest->rewardConfig.id, c.id);
    EXPECT_FALSE(chest->IsOpen());
  }
}

TEST_F(ChestTest, CollectingOpensItAndQueuesTheIdleAnimation) {
  Chest* chest = Place("chest1");
  // No frame runs between this call and the checks up to the lid picture, so they show what
  // Collect does at once: the chest counts as open and its collider is off, while the lid still
  // looks closed.
  chest->Collect();
  EXPECT_TRUE(chest->IsOpen());
  EXPECT_FALSE(chest->collider->enabled());
  EXPECT_EQ(chest->Animation(0), "");
  EXPECT_EQ(chest->Animation(1), Chest::ANIMATION_OPEN);
  EXPECT_EQ(chest->Animation(2), "");
  EXPECT_EQ(Lid(chest)->sprite, "Sprites/Skeletons/Chest/Silver/Lid");
  Frames(60);  // 1 s: the lid is off
  EXPECT_EQ(Lid(chest)->sprite, "");
  EXPECT_EQ(Piece(chest, "lidOpen")->sprite, "Sprites/Skeletons/Chest/Silver/LidOpen");
  EXPECT_EQ(chest->Animation(2), "");
  // Together with the 60 frames before, this makes 100, about 1.67 s. The open idle animation must
  // start on track 2 somewhere between 1 s and that point.
  Frames(40);
  EXPECT_EQ(chest->Animation(2), Chest::ANIMATION_OPEN_IDLE);
}

TEST_F(ChestTest, AChestOpenedInAnEarlierRaceStandsOpen) {
  LevelAdventureItemData progress;
  progress.level = MAP;
  progress.listChestRewardCollected = {"chest2"};
  // The progress has to be stored before the chests are placed, since they read it while being set
  // up. Only chest2 is listed, so chest0 on the same map shows that the others stay closed.
  LevelAdventureData::DATA->dicLevel[MAP] = progress;
  Chest* opened = Place("chest2");
  Chest* closed = Place("chest0");
  EXPECT_TRUE(opened->IsOpen());
  EXPECT_FALSE(opened->collider->enabled());
  EXPECT_EQ(opened->Skin(), Chest::SKIN_GOLDEN);
  Frames(1);  // no opening show: open from the first frame
  // An empty track 1 shows that the opening animation was skipped, and the open idle runs on track
  // 2 straight away.
  EXPECT_EQ(opened->Animation(1), "");
  EXPECT_EQ(opened->Animation(2), Chest::ANIMATION_OPEN_IDLE);
  EXPECT_EQ(Lid(opened)->sprite, "");
  EXPECT_EQ(Piece(opened, "treasure")->sprite, "Sprites/Skeletons/Chest/Treasure");
  EXPECT_EQ(Lid(closed)->sprite, "Sprites/Skeletons/Chest/Cheap/Lid");
  EXPECT_FALSE(closed->IsOpen());
  EXPECT_TRUE(closed->collider->enabled());
}

TEST_F(ChestTest, WithoutItsRewardTheChestIsHidden) {
  EXPECT_FALSE(Place("no such chest")->gameObject()->activeSelf());
  // chest0 exists on MAP, so only the changed level can hide it here, whereas the line above tests
  // an unknown id on a configured map.
  LevelAdventureData::DATA->selectedLevel = MAP + 1;  // a map without configuration
  EXPECT_FALSE(Place("chest0")->gameObject()->activeSelf());
}

}  // namespace
