// The paint rewards of the cup ladder as shipped: each level file carries what the content table
// designs, the race reads it, and every reward names a car and skin the configuration offers.
#include <gtest/gtest.h>

#include <string>

#include "../../platform/EngineFixture.h"
#include "MapGenTestSupport.h"
#include "maps/MapPath.h"
#include "maps/generator/MapGenContent.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"

namespace {

class CupRewardTest : public EngineTest {};

TEST_F(CupRewardTest, EveryCupLevelFileCarriesTheDesignedPaintReward) {
  const GameConfig& config = mapgentest::Config();
  int rewards = 0;
  for (int level = 1; level <= MapGenContent::NUM_CUP_LEVEL; ++level) {
    SCOPED_TRACE(level);
    const MapGenPiece::SkinReward designed = MapGenContent::CupReward(level);
    const auto text = Resources::LoadText(MapGenContent::CupPath(level));
    ASSERT_TRUE(text);
    MapGenPiece piece;
    ASSERT_TRUE(MapGenPiece::FromText(*text, piece));
    EXPECT_EQ(piece.reward.carId, designed.carId);
    EXPECT_EQ(piece.reward.skinId, designed.skinId);
    EXPECT_EQ(piece.reward.isFreeCar, designed.isFreeCar);
    // The generator writes the same keys back.
    MapGenPiece again;
    ASSERT_TRUE(MapGenPiece::FromText(piece.ToText(), again));
    EXPECT_EQ(again.reward.carId, designed.carId);
    if (designed.carId < 0) continue;
    ++rewards;
    const CarConfig* car = config.GetCarConfig(designed.carId);
    ASSERT_NE(car, nullptr);
    EXPECT_NE(car->GetSkinConfig(designed.skinId), nullptr);
    EXPECT_GT(designed.skinId, 0) << "skin 0 is every car's own paint";
  }
  EXPECT_GE(rewards, 8) << "a paint about every ten levels";
}

TEST_F(CupRewardTest, TheRaceReadsTheRewardOfTheLevelItLoads) {
  GameObject* object = Resources::Instantiate(MapGenContent::CupPath(3));
  ASSERT_NE(object, nullptr);
  MapPath* map = object->GetComponentInChildren<MapPath>(true);
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->rewardCarId, 0);
  EXPECT_EQ(map->rewardCarSkinId, 1);
  EXPECT_TRUE(map->isFreeCar);
}
}  // namespace
