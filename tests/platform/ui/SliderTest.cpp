#include <gtest/gtest.h>

#include <vector>

#include "UiTestSupport.h"
#include "platform/ui/Slider.h"

namespace {
using ui_test::Px;

// A 400-wide slider in the middle of the canvas (x -200..200) with a fill and a handle.
class SliderTest : public ui_test::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    RectTransform* track = Box(canvasObject, "Slider", 0, 0, 400, 40);
    track->gameObject()->AddComponent<Image>();
    slider = track->gameObject()->AddComponent<Slider>();
    fill = Box(track->gameObject(), "Fill", 0, 0, 0, 0);
    fill->gameObject()->AddComponent<Image>();
    handle = Box(track->gameObject(), "Handle", 0, 0, 30, 0);
    handle->gameObject()->AddComponent<Image>();
    slider->fillRect = fill;
    slider->handleRect = handle;
    slider->onValueChanged.AddListener([this](float v) { values.push_back(v); });
    Frames(1);
  }
  Slider* slider = nullptr;
  RectTransform* fill = nullptr;
  RectTransform* handle = nullptr;
  std::vector<float> values;
};

TEST_F(SliderTest, PressAndDragSetTheValue) {
  Push(PointerEvent::Type::DOWN, Px(-100, 0));
  Frames(1);
  EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
  Push(PointerEvent::Type::MOVE, Px(100, 0));
  Frames(1);
  EXPECT_FLOAT_EQ(slider->Value(), 0.75f);
  Push(PointerEvent::Type::MOVE, Px(600, 0));  // past the end
  Push(PointerEvent::Type::UP, Px(600, 0));
  Frames(1);
  EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
  EXPECT_EQ(values, (std::vector<float>{0.25f, 0.75f, 1.0f}));

  // The fill covers the track up to the value; the handle sits at it.
  slider->SetValueWithoutNotify(0.5f);
  EXPECT_TRUE(ui_test::RectNear(fill->GetScreenRect(), {440, 340, 200, 40}));
  EXPECT_TRUE(ui_test::RectNear(handle->GetScreenRect(), {640 - 15, 340, 30, 40}));
  EXPECT_EQ(values.size(), 3u);
}

TEST_F(SliderTest, StepsAndDirectionShapeTheValue) {
  slider->direction = Slider::Direction::RIGHT_TO_LEFT;
  slider->wholeSteps = true;
  slider->steps = 4;
  Tap(Px(-110, 0));  // 0.225 from the left, 0.775 from the right: the nearest step 0.75
  EXPECT_FLOAT_EQ(slider->Value(), 0.75f);
}

TEST_F(SliderTest, ANonInteractableSliderKeepsItsValue) {
  slider->interactable = false;
  Drag(Px(-100, 0), Px(100, 0), 4);
  EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
  EXPECT_TRUE(values.empty());
}
}  // namespace
