#include "maps/objects/Chest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../../platform/EngineFixture.h"
#include "data/GameConfig.h"
#include "maps/objects/MapObjectTemplates.h"
#include "modes/LevelAdventureData.h"
#include "platform/Resources.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace {

constexpr int MAP = 4;

class ChestTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    savedConfig = GameConfig::CONFIG;
    savedProgress = LevelAdventureData::DATA;
    GameConfig::Init();
    auto config = std::make_shared<GameConfig>(*GameConfig::CONFIG);
    LevelAdventureItemConfig map;
    map.level = MAP;
    for (int type : {0, 1, 2, 7}) {
      LevelAdventureChestRewardConfig reward;
      reward.id = "chest" + std::to_string(type);
      reward.chestRewardConfig.type = static_cast<ChestType>(type);
      map.listReward.push_back(reward);
    }
    config->levelAdventureConfig.listLevelAdventureItemConfig = {map};
    GameConfig::Use(config, "test");
    LevelAdventureData::DATA = std::make_shared<LevelAdventureData>();
    LevelAdventureData::DATA->selectedLevel = MAP;
  }
  void TearDown() override {
    EngineTest::TearDown();
    GameConfig::CONFIG = savedConfig;
    LevelAdventureData::DATA = savedProgress;
  }
  Chest* Place(const std::string& id) {
    GameObject* o = Resources::Instantiate(MapObjectTemplates::CHEST);
    auto* chest = o->GetComponent<Chest>();
    chest->chestId = id;
    Frames(2);  // set up when it starts
    return chest;
  }
  std::shared_ptr<GameConfig> savedConfig;
  std::shared_ptr<LevelAdventureData> savedProgress;
};

TEST_F(ChestTest, TheRewardTypeChoosesTheSkin) {
  struct Case {
    const char* id;
    const char* skin;
    const char* picture;
  };
  for (const Case& c : {Case{"chest0", Chest::SKIN_CHEAP, "Sprites/Items/Chest_0"},
                        Case{"chest1", Chest::SKIN_SILVER, "Sprites/Items/Chest_1"},
                        Case{"chest2", Chest::SKIN_GOLDEN, "Sprites/Items/Chest_2"}, Case{"chest7", "", "Sprites/Items/Chest_0"}}) {
    SCOPED_TRACE(c.id);
    Chest* chest = Place(c.id);
    EXPECT_TRUE(chest->gameObject()->activeSelf());
    EXPECT_TRUE(chest->IsSetUp());
    EXPECT_EQ(chest->Skin(), c.skin);
    EXPECT_EQ(chest->icon->sprite, c.picture);
    EXPECT_EQ(chest->rewardConfig.id, c.id);
    EXPECT_FALSE(chest->IsOpen());
  }
}

TEST_F(ChestTest, CollectingOpensItAndQueuesTheIdleAnimation) {
  Chest* chest = Place("chest1");
  chest->Collect();
  EXPECT_TRUE(chest->IsOpen());
  EXPECT_FALSE(chest->collider->enabled());
  EXPECT_EQ(chest->icon->sprite, "Sprites/Items/Chest_1_Open");
  EXPECT_EQ(chest->Animation(1), Chest::ANIMATION_OPEN);
  EXPECT_EQ(chest->Animation(2), "");
  Frames(60);  // 1 s
  EXPECT_EQ(chest->Animation(2), "");
  Frames(40);
  EXPECT_EQ(chest->Animation(2), Chest::ANIMATION_OPEN_IDLE);
}

TEST_F(ChestTest, AChestOpenedInAnEarlierRaceStandsOpen) {
  LevelAdventureItemData progress;
  progress.level = MAP;
  progress.listChestRewardCollected = {"chest2"};
  LevelAdventureData::DATA->dicLevel[MAP] = progress;
  Chest* opened = Place("chest2");
  Chest* closed = Place("chest0");
  EXPECT_TRUE(opened->IsOpen());
  EXPECT_FALSE(opened->collider->enabled());
  EXPECT_EQ(opened->Skin(), Chest::SKIN_GOLDEN);
  EXPECT_FALSE(closed->IsOpen());
  EXPECT_TRUE(closed->collider->enabled());
}

TEST_F(ChestTest, WithoutItsRewardTheChestIsHidden) {
  EXPECT_FALSE(Place("no such chest")->gameObject()->activeSelf());
  LevelAdventureData::DATA->selectedLevel = MAP + 1;  // a map without configuration
  EXPECT_FALSE(Place("chest0")->gameObject()->activeSelf());
}

}  // namespace
