/*
 * Drives a vertical scroll view with simulated pointer events and judges it by the anchored y of
 * its content. SetUp builds the view, its content and six button rows, and counts clicks on the
 * first row. The content hangs from the view's top edge, so y 0 shows its start and y 400 its end.
 * Pointer helpers queue events and run frames, and each test then reads the position, speed or
 * clicks that result.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/ScrollRect.h"

namespace {
using ui_test::Px;

// A 300 x 200 list in the middle of the canvas (y -100..100) whose 600-high content hangs from
// the top, with one 100-high button row per 100 units.
class ScrollRectTest : public ui_test::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    RectTransform* view = Box(canvasObject, "List", 0, 0, 300, 200);
    view->gameObject()->AddComponent<Image>();
    scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    content = RectTransform::Of(GameObject::Create("Content", view->gameObject()));
    content->anchorMin = {0, 1};
    // The anchors span the view's width, so a sizeDelta x of 0 means as wide as the view. The rows
    // do the same inside the content.
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    content->sizeDelta = {0, 600};
    scroll->content = content;
    for (int i = 0; i < 6; ++i) {
      RectTransform* row = Box(content->gameObject(), "Row" + std::to_string(i), 0, 0, 0, 100);
      row->anchorMin = {0, 1};
      row->anchorMax = {1, 1};
      row->pivot = {0.5f, 1};
      row->SetAnchoredPosition({0, -100.0f * static_cast<float>(i)});
      rows[i] = row->gameObject()->AddComponent<Button>();
      row->gameObject()->AddComponent<Image>();
    }
    rows[0]->onClick.AddListener([this] { ++clicks; });
    Frames(1);
  }
  float ContentY() const { return content->AnchoredPosition().y; }

  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  Button* rows[6] = {};
  int clicks = 0;
};

TEST_F(ScrollRectTest, ADragScrollsAndCancelsTheClick) {
  int ups = 0;
  rows[0]->onPointerUp.AddListener([&] { ++ups; });
  // The finger starts on row 0 (canvas y 0..100) and travels 150 units. The content may lag behind
  // it, hence the range 100..150 below.
  Drag(Px(0, 50), Px(0, 200), 10);  // upwards: later rows come into view
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(ups, 1);  // the press was let go when the drag began
  EXPECT_GT(ContentY(), 100.0f);
  EXPECT_LE(ContentY(), 150.0f);

  // Both calls are needed before the tap: row 0 must be back under the finger, with no speed left
  // over from the drag.
  scroll->SetVerticalNormalizedPosition(1.0f);
  scroll->StopMovement();
  Tap(Px(0, 50));
  EXPECT_EQ(clicks, 1);
  EXPECT_NEAR(ContentY(), 0.0f, 0.01f);
}

TEST_F(ScrollRectTest, PulledPastTheTopItSpringsBack) {
  // The finger stays down, so the pull is measured before the spring starts.
  Drag(Px(0, 50), Px(0, -100), 6, false);
  float pulled = ContentY();
  EXPECT_LT(pulled, -20.0f);
  EXPECT_GT(pulled, -150.0f);  // the rubber band gives less than the finger moved
  Push(PointerEvent::Type::UP, Px(0, -100));
  Frames(60);
  EXPECT_NEAR(ContentY(), 0.0f, 0.5f);
}

TEST_F(ScrollRectTest, AClampedViewStopsAtItsEnds) {
  scroll->movementType = ScrollRect::MovementType::CLAMPED;
  Drag(Px(0, 50), Px(0, -100), 6, false);
  EXPECT_NEAR(ContentY(), 0.0f, 0.01f);
  Push(PointerEvent::Type::UP, Px(0, -100));
  Frames(1);
  // Three drags of 180 add up to 540, more than the 400 there is to scroll.
  for (int i = 0; i < 3; ++i) Drag(Px(0, -90), Px(0, 90), 3);
  Frames(120);
  EXPECT_NEAR(ContentY(), 400.0f, 0.01f);  // 600 of content, 200 visible
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 1e-3f);
}

TEST_F(ScrollRectTest, AFastReleaseGlidesOnAndStops) {
  Drag(Px(0, -60), Px(0, 60), 4);  // 30 pixels a frame, released while moving
  float atRelease = ContentY();
  EXPECT_GT(scroll->Velocity().y, 500.0f);
  Frames(10);
  EXPECT_GT(ContentY(), atRelease + 20.0f);
  Frames(300);
  // Exactly zero: the glide has to end, not just fade towards nothing.
  EXPECT_EQ(scroll->Velocity().y, 0.0f);
  EXPECT_LE(ContentY(), 400.0f + 0.5f);
}

TEST_F(ScrollRectTest, NormalizedPositionMapsToTheContentEnds) {
  scroll->SetVerticalNormalizedPosition(0.0f);
  EXPECT_NEAR(ContentY(), 400.0f, 0.01f);
  // Position 1 is the top and 0 the bottom, so y is (1 - 0.25) * 400 = 300.
  scroll->SetVerticalNormalizedPosition(0.25f);
  EXPECT_NEAR(ContentY(), 300.0f, 0.01f);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.25f, 1e-4f);
  Frames(1);
  // Starts outside 0..1, so a listener that is not called fails the last check.
  Vector2 reported{-1, -1};
  scroll->onValueChanged.AddListener([&](Vector2 p) { reported = p; });
  scroll->SetVerticalNormalizedPosition(1.0f);
  Frames(1);
  EXPECT_NEAR(ContentY(), 0.0f, 0.01f);
  EXPECT_NEAR(reported.y, 1.0f, 1e-4f);
}

TEST_F(ScrollRectTest, RowsScrolledOutOfViewCannotBeClicked) {
  int lastClicks = 0;
  rows[5]->onClick.AddListener([&] { ++lastClicks; });
  // Row 5 hangs at content y -500..-600: below the view until scrolled there.
  Tap(Px(0, -95));
  EXPECT_EQ(lastClicks, 0);
  // Moves the content up by 400, which brings row 5 from canvas y -400..-500 to 0..-100, under the
  // same tap point.
  scroll->SetVerticalNormalizedPosition(0.0f);
  Tap(Px(0, -95));
  EXPECT_EQ(lastClicks, 1);
}
}  // namespace
