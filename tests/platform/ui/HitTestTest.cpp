/*
 * Sends pointer events through the whole UI and checks which object receives them. Taps are aimed
 * with Px, which takes canvas units from the middle with y up, and the outcome is read from the
 * click counters that the buttons raise. Sibling order, nesting, canvas order, groups, masks and
 * raycast targets each change who is hit. Where a test pushes events itself, they take effect in
 * the next frame, so Frames must run before a state is checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace {
using ui_test::Px;

// Two overlapping buttons: "Below" spans canvas x -150..50, "Above" (a later sibling) -50..150.
class HitTestTest : public ui_test::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    below = MakeButton(canvasObject, "Below", -50, 0, 200, 100, &belowClicks);
    above = MakeButton(canvasObject, "Above", 50, 0, 200, 100, &aboveClicks);
  }
  Button* below = nullptr;
  Button* above = nullptr;
  int belowClicks = 0;
  int aboveClicks = 0;
  // Both buttons cover x -50..50, so a tap here goes to whichever is on top; x -120 lies on Below
  // alone.
  const Vector2 overlap = Px(0, 0);
  const Vector2 belowOnly = Px(-120, 0);
};

TEST_F(HitTestTest, TheLaterSiblingIsOnTop) {
  Tap(overlap);
  EXPECT_EQ(aboveClicks, 1);
  EXPECT_EQ(belowClicks, 0);
  Tap(belowOnly);
  EXPECT_EQ(belowClicks, 1);

  above->transform()->SetAsFirstSibling();  // now drawn first, so below it
  Tap(overlap);
  EXPECT_EQ(belowClicks, 2);
  EXPECT_EQ(aboveClicks, 1);
}

// The child's x counts from Below's middle: -50 - 60 = -110, so it spans -130..-90, clear of
// Above, which starts at -50.
TEST_F(HitTestTest, AChildIsAboveItsParent) {
  int childClicks = 0;
  MakeButton(below->gameObject(), "Child", -60, 0, 40, 40, &childClicks);  // inside Below's left part
  Tap(Px(-110, 0));
  EXPECT_EQ(childClicks, 1);
  EXPECT_EQ(belowClicks, 0);
}

TEST_F(HitTestTest, AnInactiveButtonIsSkipped) {
  above->gameObject()->SetActive(false);
  Tap(overlap);
  EXPECT_EQ(aboveClicks, 0);
  EXPECT_EQ(belowClicks, 1);
}

// Being hit and being usable are separate: a switched-off button still takes the pointer, so
// nothing beneath it gets the tap, and its own listeners stay silent.
TEST_F(HitTestTest, ANonInteractableButtonBlocksButReportsNothing) {
  int downs = 0;
  above->onPointerDown.AddListener([&] { ++downs; });
  above->interactable = false;
  Tap(overlap);
  EXPECT_EQ(aboveClicks, 0);
  EXPECT_EQ(downs, 0);
  EXPECT_EQ(belowClicks, 0);  // blocked, as in the common engines
  EXPECT_EQ(UiSystem::Raycast(overlap), above->gameObject());

  // The same through a group that switches its controls off.
  above->interactable = true;
  // The button's own flag is true again here, so only the group can make IsInteractable false.
  above->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
  Tap(overlap);
  EXPECT_EQ(aboveClicks, 0);
  EXPECT_EQ(belowClicks, 0);
  EXPECT_FALSE(above->IsInteractable());
}

TEST_F(HitTestTest, AGroupThatDoesNotBlockLetsPointersThrough) {
  above->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  Tap(overlap);
  EXPECT_EQ(belowClicks, 1);
  EXPECT_EQ(aboveClicks, 0);
}

// The label is the last sibling and spans x -200..200, so it lies over both buttons. Once it is a
// raycast target it takes the second tap, and the count stays at 1.
TEST_F(HitTestTest, ATextLabelDoesNotBlockByDefault) {
  RectTransform* label = Box(canvasObject, "Label", 0, 0, 400, 100);
  label->gameObject()->AddComponent<Text>()->text = "Over both";
  Tap(overlap);
  EXPECT_EQ(aboveClicks, 1);

  label->gameObject()->GetComponent<Text>()->raycastTarget = true;
  Tap(overlap);
  EXPECT_EQ(aboveClicks, 1);
}

// A click belongs to the button that was pressed: going down on Below and up on Above clicks
// neither.
TEST_F(HitTestTest, AClickNeedsTheReleaseOnThePressedButton) {
  Push(PointerEvent::Type::DOWN, belowOnly);
  Frames(1);
  Push(PointerEvent::Type::MOVE, Px(120, 0));
  Push(PointerEvent::Type::UP, Px(120, 0));
  Frames(1);
  EXPECT_EQ(belowClicks, 0);
  EXPECT_EQ(aboveClicks, 0);

  // Leaving and coming back before the release still clicks.
  Push(PointerEvent::Type::DOWN, belowOnly);
  Frames(1);
  // This point is outside both buttons. The press is remembered while the pointer is away, but
  // IsPressed is true only while it is over the button, so each move needs its own frame to be
  // seen.
  Push(PointerEvent::Type::MOVE, Px(-400, 0));
  Frames(1);
  EXPECT_FALSE(below->IsPressed());
  Push(PointerEvent::Type::MOVE, belowOnly);
  Frames(1);
  EXPECT_TRUE(below->IsPressed());
  Push(PointerEvent::Type::UP, belowOnly);
  Frames(1);
  EXPECT_EQ(belowClicks, 1);
}

// A single tap has to produce the whole sequence: the enter comes before the down although nothing
// hovered first, and the exit follows the click.
TEST_F(HitTestTest, AFingerReportsEnterDownUpClickExitInOrder) {
  std::vector<std::string> seen;
  above->onPointerEnter.AddListener([&] { seen.push_back("enter"); });
  above->onPointerDown.AddListener([&] { seen.push_back("down"); });
  above->onPointerUp.AddListener([&] { seen.push_back("up"); });
  above->onClick.AddListener([&] { seen.push_back("click"); });
  above->onPointerExit.AddListener([&] { seen.push_back("exit"); });
  Tap(overlap, 1);
  EXPECT_EQ(seen, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));
}

// The last argument of Push is the pointer id. Each id keeps its own pressed button, so lifting
// pointer 2 clicks Above and leaves Below held by pointer 1.
TEST_F(HitTestTest, TwoFingersHoldTwoButtonsAtOnce) {
  int belowUps = 0;
  below->onPointerUp.AddListener([&] { ++belowUps; });
  Push(PointerEvent::Type::DOWN, belowOnly, 1);
  Push(PointerEvent::Type::DOWN, Px(120, 0), 2);
  Frames(1);
  EXPECT_TRUE(below->IsPressed());
  EXPECT_TRUE(above->IsPressed());
  Push(PointerEvent::Type::UP, Px(120, 0), 2);
  Frames(1);
  EXPECT_TRUE(below->IsPressed());
  EXPECT_EQ(aboveClicks, 1);
  EXPECT_EQ(belowUps, 0);
}

TEST_F(HitTestTest, ReportsWhetherThePointerIsOverTheInterface) {
  Push(PointerEvent::Type::DOWN, Px(400, 200));
  Frames(1);
  EXPECT_FALSE(UiSystem::IsPointerOverUi());
  Push(PointerEvent::Type::MOVE, overlap);
  Frames(1);
  EXPECT_TRUE(UiSystem::IsPointerOverUi());
  EXPECT_TRUE(UiSystem::IsPointerOverUi(0));
  // No event was pushed for pointer 3, so it is over nothing.
  EXPECT_FALSE(UiSystem::IsPointerOverUi(3));
  // A panel opening under the resting mouse counts too.
  Push(PointerEvent::Type::MOVE, Px(400, 200));
  Frames(1);
  EXPECT_FALSE(UiSystem::IsPointerOverUi());
  Box(canvasObject, "Panel", 400, 200, 50, 50)->gameObject()->AddComponent<Image>();
  // No pointer event is pushed for this frame, so the answer has to be worked out anew from the
  // last known position.
  Frames(1);
  EXPECT_TRUE(UiSystem::IsPointerOverUi());
}

// The overlay is created after the fixture's canvas, yet with order -1 it is hit last: the sorting
// order decides, not the order of creation.
TEST_F(HitTestTest, AHigherSortingOrderCanvasIsHitFirst) {
  GameObject* overlayObject = GameObject::Create("Overlay");
  overlayObject->AddComponent<Canvas>()->sortingOrder = -1;
  int overlayClicks = 0;
  MakeButton(overlayObject, "OverlayButton", 0, 0, 100, 100, &overlayClicks);
  Tap(overlap);
  EXPECT_EQ(overlayClicks, 0);
  EXPECT_EQ(aboveClicks, 1);

  overlayObject->GetComponent<Canvas>()->sortingOrder = 1;
  Tap(overlap);
  EXPECT_EQ(overlayClicks, 1);
  EXPECT_EQ(aboveClicks, 1);
}

// Only the strip y -170..-150 is both on the button and inside the mask. The first tap at -160
// falls in it; the second at -100 is on the button's rect alone and must not count.
TEST_F(HitTestTest, AMaskHidesWhatLiesOutsideIt) {
  RectTransform* view = Box(canvasObject, "View", 0, -200, 100, 100);  // canvas y -250..-150
  view->gameObject()->AddComponent<RectMask>();
  int clipped = 0;
  MakeButton(view->gameObject(), "Clipped", 0, 80, 100, 100, &clipped);  // y -170..-70: half outside
  Tap(Px(0, -160));
  EXPECT_EQ(clipped, 1);
  Tap(Px(0, -100));  // on the button but outside the mask
  EXPECT_EQ(clipped, 1);
}

// The listener destroys the button while its click is still being delivered. From then on the
// pointer above must not be used, so the test reads only the counters; the second tap reaches
// Below because nothing covers it any more.
TEST_F(HitTestTest, AButtonDestroyedByItsOwnClickIsSafe) {
  above->onClick.AddListener([this] { GameObject::DestroyImmediate(above->gameObject()); });
  Tap(overlap);
  EXPECT_EQ(aboveClicks, 1);
  Tap(overlap);
  EXPECT_EQ(belowClicks, 1);
}
}  // namespace
