/*
 * Checks where a layout group puts its children, as rects in the list's own space with the origin
 * in its middle and y up. Rows are added and settings changed first; a frame then runs the layout
 * before anything is measured.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/LayoutGroup.h"

namespace {
using ui_test::RectNear;

class LayoutGroupTest : public ui_test::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    list = Box(canvasObject, "List", 0, 0, 300, 400);  // local {-150, -200, 300, 400}
    group = list->gameObject()->AddComponent<LayoutGroup>();
    group->spacing = 10;
    // The order is left, right, top, bottom, which leaves 290 x 380 units for the rows.
    group->padding = {5, 5, 20, 0};
  }
  // The position is arbitrary: the group has to replace it, while the size is kept.
  RectTransform* Row(float w, float h) { return Box(list->gameObject(), "Row", 123, 45, w, h); }
  RectTransform* list = nullptr;
  LayoutGroup* group = nullptr;
};

TEST_F(LayoutGroupTest, AColumnStacksItsRowsFromTheTop) {
  RectTransform* a = Row(100, 50);
  RectTransform* b = Row(200, 30);
  RectTransform* wide = Row(0, 40);
  wide->anchorMin = {0, 0.5f};
  wide->anchorMax = {1, 0.5f};
  // Were the inactive row counted, its 500 units would shift the centred column below.
  RectTransform* hidden = Row(100, 500);
  hidden->gameObject()->SetActive(false);
  Frames(1);
  EXPECT_TRUE(RectNear(a->GetRectIn(*list), {-145, 200 - 20 - 50, 100, 50}));
  EXPECT_TRUE(RectNear(b->GetRectIn(*list), {-145, 130 - 10 - 30, 200, 30}));
  EXPECT_TRUE(RectNear(wide->GetRectIn(*list), {-145, 90 - 10 - 40, 290, 40}));  // fills inside the padding

  group->childAlignment = TextAnchor::MIDDLE_CENTER;
  Frames(1);
  // 140 units of rows and gaps in 380 of room: 120 above and below.
  EXPECT_TRUE(RectNear(a->GetRectIn(*list), {-50, 180 - 120 - 50, 100, 50}));
}

TEST_F(LayoutGroupTest, FittingTheContentGrowsTheList) {
  group->fitContent = true;
  // With the pivot at the top, a change of height moves the bottom edge and the top stays where it
  // is.
  list->anchorMin = list->anchorMax = list->pivot = {0.5f, 1};
  for (int i = 0; i < 6; ++i) Row(100, 100);
  Frames(1);
  EXPECT_FLOAT_EQ(list->Size().y, 20 + 6 * 100 + 5 * 10);
  list->gameObject()->GetChild(5)->SetActive(false);
  Frames(1);
  EXPECT_FLOAT_EQ(list->Size().y, 20 + 5 * 100 + 4 * 10);
}

TEST_F(LayoutGroupTest, ARowRunsLeftToRight) {
  group->axis = LayoutGroup::Axis::HORIZONTAL;
  group->childAlignment = TextAnchor::LOWER_RIGHT;
  RectTransform* a = Row(100, 50);
  RectTransform* b = Row(80, 30);
  Frames(1);
  // 190 of row in 290 of room, pushed right.
  EXPECT_TRUE(RectNear(a->GetRectIn(*list), {-145 + 100, -200, 100, 50}));
  // The second row item starts after the first one's 100 units and the gap of 10. Both stand on
  // the bottom edge, as the bottom padding is 0.
  EXPECT_TRUE(RectNear(b->GetRectIn(*list), {-145 + 100 + 110, -200, 80, 30}));
}
}  // namespace
