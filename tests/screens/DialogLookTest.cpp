/*
 * Renders dialogs into an offscreen target and checks the look by single pixels and by the screen
 * rectangles of the laid out parts. The fixture puts a plain light image behind the dialogs, so a
 * change of colour at a point can be put down to the dialog. Time is stepped past the opening
 * effect before anything is measured, since the panel is still scaling until then.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "DialogTestSupport.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Image.h"
#include "screens/dialogs/DialogGameOver.h"
#include "screens/dialogs/DialogNotify.h"
#include "screens/dialogs/IDialogGameOver.h"
#include "screens/dialogs/IDialogNotify.h"
#include "screens/widgets/UiKit.h"

namespace {
using screens_test::BuildDialogScene;
using screens_test::OpenView;
using screens_test::ScreenFixture;

// Draws dialogs over a plain light screen. Set DUNEHOP_SCREENSHOT_DIR to keep the pictures.
class DialogLookTest : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    SceneCanvas ui = BuildDialogScene(0);
    Image* screen = UiKit::AddImage(ui.allView, "Screen", "", UiKit::CENTER, {0, 0}, {0, 0});
    RectTransform::Of(screen->gameObject())->Stretch();
    screen->color = SCREEN;
  }
  // Draws a new frame on every call, so the pixel shows the scene as it is now and not an earlier
  // picture.
  Color At(int x, int y) {
    target.DrawFrame();
    return target.PixelAt(x, y);
  }
  // Does nothing unless the variable is set, so ordinary runs write no files.
  void Keep(const std::string& name) {
    const char* dir = getenv("DUNEHOP_SCREENSHOT_DIR");
    if (!dir) return;
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(RenderSystem::RenderToPng(std::string(dir) + "/" + name + ".png", 1280, 720));
  }
  // Red is higher than blue here, which lets a test tell the bare screen from the bluish panel.
  static constexpr Color SCREEN = Color::FromRgb(0xf0e0b0);
  OffscreenTarget target{1280, 720};
};

TEST_F(DialogLookTest, TheNoticeDimsTheScreenAndShowsItsPanelInTheMiddle) {
  ASSERT_TRUE(target.Ok());
  // Has to be sampled before the dialog shows, as the reference for the dimming.
  Color before = At(60, 60);
  IDialogNotify("Not enough gem!").SetConfirmMode().Show();
  Seconds(0.3f);
  Keep("DialogNotify");

  Color corner = At(60, 60);
  EXPECT_LT(corner.r + corner.g + corner.b, 0.6f * (before.r + before.g + before.b)) << "the backdrop dims the screen";
  // Between the message and the buttons the light content area shows.
  Color content = At(640, 380);
  // Brightness alone would not do: the undimmed screen adds up to about 0.94 + 0.88 + 0.69 = 2.51,
  // also above 2.4. The blue and red comparison below rules it out.
  EXPECT_GT(content.r + content.g + content.b, 2.4f);
  EXPECT_GT(content.b, content.r) << "the panel's pale blue";
  ASSERT_NE(OpenView("DialogNotify"), nullptr);
}

TEST_F(DialogLookTest, AResultDialogSitsOnTheSameFrame) {
  ASSERT_TRUE(target.Ok());
  IDialogGameOver(IDialogGameOver::TYPE_OUT_FUEL, 230, 200, 3, 812, 1300).Show();
  Seconds(0.3f);
  Keep("DialogGameOver");
  auto* view = OpenView("DialogGameOver")->GetComponent<DialogGameOver>();
  EXPECT_TRUE(view->titleOutOfFuel->activeSelf());
  EXPECT_FALSE(view->titleFinish->activeSelf());
  EXPECT_EQ(view->textDistance->text, "812m");
  EXPECT_EQ(view->textCoinCollected->text, "230");
  Rect panel = RectTransform::Of(view->dialog.Get())->GetScreenRect();
  // Half of the 1280 pixel width, give or take one pixel.
  EXPECT_NEAR(panel.x + panel.width / 2, 640, 1);
  for (BaseButton* button : {view->btnExit, view->btnRestart}) {
    ASSERT_TRUE(button->gameObject()->activeInHierarchy());
    Rect r = RectTransform::Of(button->gameObject())->GetScreenRect();
    EXPECT_GT(r.x, panel.x) << "buttons inside the panel";
    EXPECT_LT(r.x + r.width, panel.x + panel.width);
    EXPECT_LT(r.y + r.height, panel.y + panel.height);
  }
}
}  // namespace
