#include "platform/ui/UiNavigation.h"

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/render/OffscreenTarget.h"

namespace {

TEST(UiNavigationPickTest, ADirectionGoesToTheNearestButtonThatWayAndStopsAtTheEdge) {
  // Screen pixels, y down: a row of three at the bottom, one above the middle, one far top right.
  const std::vector<Rect> r = {
      {100, 500, 100, 50},  // 0 bottom left
      {300, 500, 100, 50},  // 1 bottom middle
      {500, 500, 100, 50},  // 2 bottom right
      {300, 300, 100, 50},  // 3 above the middle
      {900, 100, 60, 60},   // 4 top right, a close button
  };
  struct Case {
    int from;
    Vector2 dir;
    int want;
  } cases[] = {
      {0, {1, 0}, 1},   {1, {1, 0}, 2},  {2, {1, 0}, 4},  // far off to the side only when nothing is nearer
      {0, {-1, 0}, 0},                                     // nothing to the left: stays
      {1, {0, -1}, 3},  {0, {0, -1}, 3}, {3, {0, 1}, 1},  // straight down beats down and across
      {3, {1, 0}, 2},   {4, {0, 1}, 2},  {3, {0, -1}, 4},  // a diagonal neighbour beats a far one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " towards " + std::to_string(c.dir.x) + "," + std::to_string(c.dir.y));
    EXPECT_EQ(UiNavigation::PickNext(r, c.from, c.dir), c.want);
  }
  EXPECT_EQ(UiNavigation::PickFirst(r), 2) << "the lowest, then the rightmost";
  EXPECT_EQ(UiNavigation::PickFirst({}), -1);
}

// A race-like screen: a heads-up button at the top left, and a dialog with a backdrop over the
// whole screen, four buttons in a square and a fifth hidden under a panel.
class UiNavigationTest : public ui_test::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    Input::Reset();
    hud = MakeButton(canvasObject, "Hud", -560, 300, 100, 80, &hudClicks);
    Frames(1);
  }
  void TearDown() override {
    Input::Reset();
    UiFixture::TearDown();
  }
  void OpenDialog() {
    RectTransform* root = Box(canvasObject, "Dialog", 0, 0, 0, 0);
    root->Stretch();
    dialog = root->gameObject();
    dialog->AddComponent<NavigationScope>();
    RectTransform* backdrop = Box(dialog, "Backdrop", 0, 0, 0, 0);
    backdrop->Stretch();
    backdrop->gameObject()->AddComponent<Image>();
    topLeft = MakeButton(dialog, "TopLeft", -150, 50, 200, 80, &clicks[0]);
    topRight = MakeButton(dialog, "TopRight", 150, 50, 200, 80, &clicks[1]);
    bottomLeft = MakeButton(dialog, "BottomLeft", -150, -100, 200, 80, &clicks[2]);
    bottomRight = MakeButton(dialog, "BottomRight", 150, -100, 200, 80, &clicks[3]);
    hidden = MakeButton(dialog, "Hidden", 450, -100, 100, 80, &clicks[4]);
    Box(dialog, "Cover", 450, -100, 200, 200)->gameObject()->AddComponent<Image>();
    Frames(1);
  }
  // One press and release of a key on the pad, a frame each.
  void Tap(KeyCode key) {
    Input::SetKey(key, true, KeySource::GAMEPAD);
    Frames(1);
    Input::SetKey(key, false, KeySource::GAMEPAD);
    Frames(1);
  }
  Button* Focused() { return UiNavigation::Instance()->Focused(); }

  Button* hud = nullptr;
  int hudClicks = 0;
  GameObject* dialog = nullptr;
  Button *topLeft = nullptr, *topRight = nullptr, *bottomLeft = nullptr, *bottomRight = nullptr, *hidden = nullptr;
  int clicks[5] = {};
};

TEST_F(UiNavigationTest, WithoutADialogThePedalKeysMoveNoFocusAndPressNothing) {
  for (KeyCode k : {KeyCode::RIGHT, KeyCode::UP, KeyCode::LEFT, KeyCode::PAD_A, KeyCode::RETURN}) Tap(k);
  EXPECT_EQ(Focused(), nullptr);
  EXPECT_EQ(hudClicks, 0);
}

TEST_F(UiNavigationTest, TheDpadMovesThroughADialogsButtonsAndAPressesTheFocusedOne) {
  OpenDialog();
  Tap(KeyCode::PAD_A);
  EXPECT_EQ(Focused(), bottomRight) << "the first press only shows the focus";
  EXPECT_EQ(clicks[3], 0);

  struct Step {
    KeyCode key;
    Button** want;
  } steps[] = {{KeyCode::RIGHT, &bottomRight},  // the covered one is not a stop
               {KeyCode::LEFT, &bottomLeft},   {KeyCode::UP, &topLeft},     {KeyCode::RIGHT, &topRight},
               {KeyCode::UP, &topRight},       {KeyCode::LEFT, &topLeft},   {KeyCode::DOWN, &bottomLeft}};
  for (const Step& s : steps) {
    Tap(s.key);
    EXPECT_EQ(Focused(), *s.want) << static_cast<int>(s.key);
  }
  Tap(KeyCode::PAD_A);
  Tap(KeyCode::RETURN);
  EXPECT_EQ(clicks[2], 2);
  EXPECT_EQ(clicks[0] + clicks[1] + clicks[3] + clicks[4] + hudClicks, 0);

  bottomLeft->interactable = false;  // a button switched off loses the focus
  Tap(KeyCode::PAD_A);
  EXPECT_EQ(clicks[2], 2);
  EXPECT_EQ(Focused(), bottomRight) << "the press showed the focus again on the main usable button";
}

// The gas key (right) held from the race into its result dialog: its repeats neither show nor
// move the focus until the key is let go and pressed again.
TEST_F(UiNavigationTest, AKeyHeldSinceBeforeTheDialogOpenedDoesNothingThereUntilPressedAgain) {
  Input::SetKey(KeyCode::RIGHT, true, KeySource::KEYBOARD);
  Frames(5);
  OpenDialog();
  Frames(60);  // a second of repeats
  EXPECT_EQ(Focused(), nullptr);
  Input::SetKey(KeyCode::RIGHT, false, KeySource::KEYBOARD);
  Frames(1);

  Tap(KeyCode::LEFT);
  ASSERT_EQ(Focused(), bottomRight) << "the first key of the dialog shows the focus";
  Input::SetKey(KeyCode::UP, true, KeySource::KEYBOARD);
  Frames(1);
  EXPECT_EQ(Focused(), topRight);
  Input::SetKey(KeyCode::UP, false, KeySource::KEYBOARD);
  // Keys pressed in the dialog work while held, whatever was held before.
  Input::SetKey(KeyCode::DOWN, true, KeySource::KEYBOARD);
  Frames(1);
  Input::SetKey(KeyCode::DOWN, false, KeySource::KEYBOARD);
  Input::SetKey(KeyCode::LEFT, true, KeySource::KEYBOARD);
  Frames(1);
  EXPECT_EQ(Focused(), bottomLeft);
  Input::SetKey(KeyCode::LEFT, false, KeySource::KEYBOARD);
}

TEST_F(UiNavigationTest, APointerOrTheDialogClosingDropsTheFocus) {
  OpenDialog();
  Tap(KeyCode::DOWN);
  ASSERT_EQ(Focused(), bottomRight);
  UiFixture::Tap({100, 100});  // on the backdrop
  EXPECT_EQ(Focused(), nullptr);

  Tap(KeyCode::DOWN);
  ASSERT_NE(Focused(), nullptr);
  dialog->SetActive(false);
  Frames(1);
  EXPECT_EQ(Focused(), nullptr);
  Tap(KeyCode::PAD_A);
  EXPECT_EQ(hudClicks, 0);
}

TEST_F(UiNavigationTest, TheFocusIsDrawnAsARingAroundTheButton) {
  OpenDialog();
  OffscreenTarget before(1280, 720);
  before.DrawFrame();
  Tap(KeyCode::DOWN);
  Tap(KeyCode::LEFT);
  ASSERT_EQ(Focused(), bottomLeft);
  OffscreenTarget after(1280, 720);
  after.DrawFrame();
  // Bottom-left button: canvas (-150, -100), 200 x 80, so pixels x 390..590, y 420..500.
  const Color ring = after.PixelAt(490, 420 - 5);  // just above its top edge
  EXPECT_GT(ring.r, 0.9f);
  EXPECT_GT(ring.g, 0.75f);
  EXPECT_LT(ring.b, 0.4f);
  const Color was = before.PixelAt(490, 420 - 5);
  EXPECT_FALSE(was.r > 0.9f && was.b < 0.4f) << "nothing yellow there before";
  const Color inside = after.PixelAt(490, 460);
  EXPECT_EQ(inside.b, before.PixelAt(490, 460).b) << "the button itself is not painted over";
}
}  // namespace
