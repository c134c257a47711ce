#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../../platform/storage/StorageTestSupport.h"
#include "../DialogTestSupport.h"
#include "core/Common.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/Storage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/garage/ViewGarage.h"
#include "screens/widgets/BaseButton.h"

namespace {
using screens_test::BuildDialogScene;
using screens_test::ScreenFixture;

class ViewGarageTest : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    DataDir::Set(dir.Path());
    ASSERT_TRUE(Storage::Open(dir.Path()));
    GameConfig::CONFIG = std::make_shared<GameConfig>();
    GameData::DATA = std::make_shared<GameData>();
    Common::Reset();
    ui = BuildDialogScene(0);
  }
  void TearDown() override {
    ScreenFixture::TearDown();
    GameData::DATA.reset();
    GameConfig::CONFIG = std::make_shared<GameConfig>();
    Common::Reset();
    Storage::Close();
    DataDir::Set("");
  }
  float PanelY(ViewGarage* g) { return RectTransform::Of(g->gameObject())->AnchoredPosition().y; }

  storage_test::TempDir dir;
  SceneCanvas ui;
};

TEST_F(ViewGarageTest, BuiltHiddenShownOnDemandAndTheBackButtonRunsTheHideActionOnce) {
  ViewGarage* garage = ViewGarage::Create(ui.allView);
  Frames(1);
  EXPECT_FALSE(garage->gameObject()->activeSelf());
  int hidden = 0;
  Common::currentLevelName = "Level 3";
  garage->Show([&] { ++hidden; });
  Frames(2);
  EXPECT_TRUE(garage->gameObject()->activeInHierarchy());
  EXPECT_FLOAT_EQ(PanelY(garage), 0.0f);
  EXPECT_EQ(garage->textLevelName->text, "Level 3");
  Tap(garage->btnBack->gameObject());
  EXPECT_EQ(hidden, 1);
  EXPECT_FLOAT_EQ(PanelY(garage), ViewGarage::HIDDEN_Y);
  garage->Hide();
  EXPECT_EQ(hidden, 1) << "the hide action is forgotten once it ran";
}
}  // namespace
