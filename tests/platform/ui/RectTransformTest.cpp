/*
 * Checks how anchors, pivot, size and position combine into a rect, and how that rect relates to
 * the plain Transform and to window pixels. Rects in the parent are measured from the parent's
 * pivot, here its middle, with y up; screen rects start at the window's top left with y down.
 * Several tests change the parent afterwards, to see which values hold and which are worked out
 * again.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/RectTransform.h"

namespace {
using ui_test::Px;
using ui_test::RectNear;

class RectTransformTest : public ui_test::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    parent = Box(canvasObject, "Parent", 0, 0, 400, 200);  // local rect {-200, -100, 400, 200}
  }
  RectTransform* parent = nullptr;
};

struct LayoutCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  Rect expectedInParent;  // x, y bottom-left, canvas units, y up
};

// The size is the span between the anchors plus sizeDelta, and anchoredPosition moves the pivot
// away from the anchors. For the wide bar the span is 400 x 0, so the size is 400 x 30; its pivot
// is the top edge at y 10, which puts the bottom at -20. The rects are read without running a
// frame, so they have to be current as soon as the fields are set.
TEST_F(RectTransformTest, AnchorsPivotAndSizeGiveTheRectInTheParent) {
  const LayoutCase cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {-50, -25, 100, 50}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {-190, -80, 100, 50}},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -20}, {90, 30, 100, 50}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {-190, -80, 380, 160}},
      {"wide bar hanging from its top", {0, 0.5f}, {1, 0.5f}, {0.5f, 1}, {0, 30}, {0, 10}, {-200, -20, 400, 30}},
      {"middle quarter, pivot bottom-left", {0.25f, 0.25f}, {0.75f, 0.75f}, {0, 0}, {0, 0}, {0, 0}, {-100, -50, 200, 100}},
      {"pivot bottom-right", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0}, {100, 50}, {0, 0}, {-100, 0, 100, 50}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* o = GameObject::Create(c.name, parent->gameObject());
    RectTransform* rt = RectTransform::Of(o);
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->sizeDelta = c.sizeDelta;
    rt->SetAnchoredPosition(c.anchoredPosition);
    EXPECT_TRUE(RectNear(rt->GetRectIn(*parent), c.expectedInParent));
    // The parent sits in the middle of the 1280x720 window at scale 1: y flips.
    const Rect& e = c.expectedInParent;
    EXPECT_TRUE(RectNear(rt->GetScreenRect(), {640 + e.x, 360 - (e.y + e.height), e.width, e.height}));
    GameObject::DestroyImmediate(o);
  }
}

// OffsetMin runs from the lower-left anchor to the lower-left corner, OffsetMax from the
// upper-right anchor to the upper-right corner. The corners land at (-190, -80) and (170, 60),
// hence 360 x 140; negative maximum offsets pull the edge inwards.
TEST_F(RectTransformTest, OffsetsPlaceTheCornersAgainstTheAnchors) {
  RectTransform* rt = RectTransform::Of(GameObject::Create("Panel", parent->gameObject()));
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  rt->SetOffsetMin({10, 20});
  rt->SetOffsetMax({-30, -40});
  EXPECT_TRUE(RectNear(rt->GetRectIn(*parent), {-190, -80, 360, 140}));
  EXPECT_EQ(rt->OffsetMin(), (Vector2{10, 20}));
  EXPECT_EQ(rt->OffsetMax(), (Vector2{-30, -40}));

  rt->Stretch();
  EXPECT_TRUE(RectNear(rt->GetRectIn(*parent), {-200, -100, 400, 200}));
}

// The parent grows to x -300..300 and y -150..150. The stretched child keeps its margin of 10 on
// each side, so it grows too, while the badge keeps its size and only moves.
TEST_F(RectTransformTest, ChildrenFollowWhenTheParentResizes) {
  RectTransform* fill = RectTransform::Of(GameObject::Create("Fill", parent->gameObject()));
  fill->anchorMin = {0, 0};
  fill->anchorMax = {1, 1};
  fill->sizeDelta = {-20, -20};
  RectTransform* badge = Box(parent->gameObject(), "Badge", 0, 0, 40, 40);
  badge->anchorMin = badge->anchorMax = badge->pivot = {1, 1};
  badge->SetAnchoredPosition({-5, -5});

  parent->sizeDelta = {600, 300};
  Frames(1);
  EXPECT_TRUE(RectNear(fill->GetRectIn(*parent), {-290, -140, 580, 280}));
  // The badge keeps its distance from the top-right corner, and its Transform follows.
  EXPECT_TRUE(RectNear(badge->GetRectIn(*parent), {300 - 5 - 40, 150 - 5 - 40, 40, 40}));
  // The Transform holds the position of the pivot, here the top-right corner: 300 - 5 = 295 and
  // 150 - 5 = 145.
  EXPECT_FLOAT_EQ(badge->transform()->localPosition.x, 295.0f);
  EXPECT_FLOAT_EQ(badge->transform()->localPosition.y, 145.0f);
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
  RectTransform* item = Box(parent->gameObject(), "Item", 0, 0, 20, 20);
  item->anchorMin = item->anchorMax = {0, 0};  // bottom-left of the parent, at (-200, -100)
  item->SetAnchoredPosition({30, 40});
  EXPECT_FLOAT_EQ(item->transform()->localPosition.x, -170.0f);

  // Writing the Transform directly has to change the anchored position as well: -100 is 100 units
  // right of the anchor at -200, and y keeps its 40.
  item->transform()->localPosition.x = -100.0f;  // as a tween or game code would
  EXPECT_EQ(item->AnchoredPosition(), (Vector2{100, 40}));
  parent->sizeDelta = {800, 200};  // the parent's bottom-left moves to x = -400
  Frames(1);
  // The anchored position is what survives the resize: -400 + 100 = -300.
  EXPECT_FLOAT_EQ(item->transform()->localPosition.x, -300.0f);
  EXPECT_EQ(item->AnchoredPosition(), (Vector2{100, 40}));
}

TEST_F(RectTransformTest, ScaleAndNestingApplyAboutThePivot) {
  parent->SetAnchoredPosition({100, 50});
  parent->transform()->localScale = {0.5f, 0.5f, 1};
  RectTransform* child = Box(parent->gameObject(), "Child", 100, 0, 40, 20);
  // Parent pivot at canvas (100, 50); child centre 100 units right of it, halved.
  EXPECT_TRUE(RectNear(child->GetScreenRect(), {640 + 150 - 10, 360 - 50 - 5, 20, 10}));

  Vector2 local;
  // The child's middle is at canvas x 100 + 100 * 0.5 = 150, which is the origin of its own space.
  // Its halved size reaches 10 units sideways and 5 up and down, so x 159 is inside and x 161 is
  // not.
  ASSERT_TRUE(child->ScreenToLocalPoint(Px(150, 50), &local));
  EXPECT_NEAR(local.x, 0.0f, 1e-3f);
  EXPECT_NEAR(local.y, 0.0f, 1e-3f);
  EXPECT_TRUE(child->ContainsScreenPoint(Px(159, 54)));
  EXPECT_FALSE(child->ContainsScreenPoint(Px(161, 50)));

  // A scale of zero flattens the child to a point, so no local point can be worked out and the
  // call reports false.
  parent->transform()->localScale = {0, 0, 1};
  EXPECT_FALSE(child->ScreenToLocalPoint(Px(150, 50), &local));
}
}  // namespace
