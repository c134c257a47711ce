#include <gtest/gtest.h>

#include <vector>

#include "UiTestSupport.h"
#include "platform/ui/Carousel.h"

namespace {
using ui_test::Px;

// A 600 x 200 carousel in the middle of the canvas with five 180-wide cards 200 apart; card 0
// starts in the middle. Card i sits at 200 * i - content shift in the carousel's units.
class CarouselTest : public ui_test::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    RectTransform* view = Box(canvasObject, "Carousel", 0, 0, 600, 200);
    view->gameObject()->AddComponent<Image>()->color = Color::Clear();  // catches drags between cards
    carousel = view->gameObject()->AddComponent<Carousel>();
    content = RectTransform::Of(GameObject::Create("Content", view->gameObject()));
    content->pivot = {0, 0.5f};
    content->sizeDelta = {1000, 200};
    content->SetAnchoredPosition({-100, 0});
    carousel->content = content;
    for (int i = 0; i < 5; ++i) {
      RectTransform* card = Box(content->gameObject(), "Card" + std::to_string(i), 0, 0, 180, 180);
      card->anchorMin = card->anchorMax = {0, 0.5f};
      card->SetAnchoredPosition({100.0f + 200.0f * static_cast<float>(i), 0});
    }
    carousel->onSelected.AddListener([this](int index) { reported.push_back(index); });
    Frames(1);
  }

  // How far card i's middle is from the carousel's middle, canvas units.
  float Offset(int i) const {
    Rect r = carousel->Element(i)->GetRectIn(*content->gameObject()->parent()->GetComponent<RectTransform>());
    return r.x + 0.5f * r.width;
  }

  void Settle() {
    for (int i = 0; i < 120 && (carousel->IsSnapping() || carousel->IsDragging()); ++i) Frames(1);
  }

  Carousel* carousel = nullptr;
  RectTransform* content = nullptr;
  std::vector<int> reported;
};

TEST_F(CarouselTest, SettlesOnTheNearestCardAfterADrag) {
  // Dragged 450 pixels left; the drag starts after the first 45-pixel step, so the cards move
  // 405: card 2 ends 5 units left of the middle.
  Drag(Px(0, 0), Px(-450, 0), 10, false);
  Frames(30);  // held still: no flick
  EXPECT_NEAR(Offset(2), -5.0f, 0.5f);
  Push(PointerEvent::Type::UP, Px(-450, 0));
  Frames(1);
  EXPECT_TRUE(carousel->IsSnapping());
  Settle();
  EXPECT_FALSE(carousel->IsSnapping());
  EXPECT_EQ(carousel->Selected(), 2);
  EXPECT_EQ(reported, (std::vector<int>{2}));
  EXPECT_NEAR(Offset(2), 0.0f, 0.5f);
}

TEST_F(CarouselTest, AFlickMovesOnEvenWhenTheDragWasShort) {
  struct Case {
    const char* name;
    int holdFrames;
    int expected;
  };
  const Case cases[] = {{"released while moving fast", 0, 1}, {"held still before release", 30, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    carousel->SnapTo(0, false, false);
    reported.clear();
    // 135 pixels in three quick steps: the cards move 90, card 0 stays the nearest.
    Drag(Px(0, 0), Px(-135, 0), 3, false);
    Frames(c.holdFrames);
    Push(PointerEvent::Type::UP, Px(-135, 0));
    Frames(1);
    Settle();
    EXPECT_EQ(carousel->Selected(), c.expected);
    EXPECT_EQ(reported, (std::vector<int>{c.expected}));
    EXPECT_NEAR(Offset(c.expected), 0.0f, 0.5f);
  }
}

TEST_F(CarouselTest, MovesToACardFromCode) {
  carousel->SnapTo(3);
  EXPECT_TRUE(carousel->IsSnapping());
  EXPECT_TRUE(reported.empty());
  Frames(2);
  EXPECT_GT(Offset(3), 0.5f);  // on its way, not there at once
  Settle();
  EXPECT_EQ(carousel->Selected(), 3);
  EXPECT_EQ(reported, (std::vector<int>{3}));
  EXPECT_NEAR(Offset(3), 0.0f, 0.5f);

  carousel->SnapTo(99, false);  // clamped to the last card, at once
  EXPECT_EQ(carousel->Selected(), 4);
  EXPECT_NEAR(Offset(4), 0.0f, 0.01f);
  EXPECT_EQ(reported, (std::vector<int>{3, 4}));

  // Inactive cards do not count.
  carousel->Element(1)->gameObject()->SetActive(false);
  EXPECT_EQ(carousel->ElementCount(), 4);
  carousel->SnapTo(1, false, false);
  EXPECT_EQ(carousel->Element(1)->gameObject()->name, "Card2");
  EXPECT_NEAR(Offset(1), 0.0f, 0.01f);
}

TEST_F(CarouselTest, ATapOnACardClicksItWithoutMovingTheCarousel) {
  int clicks = 0;
  carousel->Element(1)->gameObject()->AddComponent<Image>();
  carousel->Element(1)->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  Tap(Px(200, 0));
  Frames(5);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(carousel->Selected(), 0);
  EXPECT_NEAR(Offset(0), 0.0f, 0.01f);
  EXPECT_TRUE(reported.empty());
}
}  // namespace
