/*
 * Checks how a button reacts to a pointer: size, fading, sound and the click itself. Pointer
 * events are queued at a screen position and take effect when the next frame runs, so each step
 * pushes an event, runs a frame and then looks at the button. Clicks are counted by a listener,
 * and sounds are read from the list the fixture provides.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ScreenTestSupport.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/SceneCanvas.h"
#include "screens/widgets/BaseButton.h"
#include "screens/widgets/UiKit.h"

namespace {
using screens_test::ScreenFixture;

class BaseButtonTest : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    SceneCanvas ui = SceneCanvas::Create();
    button = UiKit::AddPillButton(ui.allView, "BtnPlay", "PLAY", "Green", UiKit::CENTER, {0, 0});
    button->onClick.AddListener([this] { ++clicks; });
    image = button->GetComponent<Image>();
    label = button->gameObject()->FindChild("Text")->GetComponent<Text>();
    // One frame passes before any input, so the button is in place when the first press arrives.
    Frames(1);
  }
  void Press() {
    Input::PushPointer({PointerEvent::Type::DOWN, 0, Centre(button->gameObject())});
    Frames(1);
  }
  void Release() {
    Input::PushPointer({PointerEvent::Type::UP, 0, Centre(button->gameObject())});
    Frames(1);
  }
  float Scale() const { return button->gameObject()->transform().localScale.x; }

  BaseButton* button = nullptr;
  Image* image = nullptr;
  Text* label = nullptr;
  int clicks = 0;
};

TEST_F(BaseButtonTest, APressClicksOnceGrowsWhileHeldAndSettlesOnRelease) {
  Press();
  EXPECT_FLOAT_EQ(Scale(), BaseButton::PRESSED_SCALE);
  EXPECT_EQ(sounds, std::vector<int>{UiSound::CLICK}) << "one click for the enter and the down of one press";
  EXPECT_FLOAT_EQ(image->color.a, 1.0f) << "no fading unless asked";
  Release();
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
  EXPECT_EQ(clicks, 1);
}

TEST_F(BaseButtonTest, ADisabledButtonClicksButNeitherGrowsNorReports) {
  button->SetEnable(false);
  EXPECT_FLOAT_EQ(image->color.a, button->disableAlphaRatio);
  EXPECT_FLOAT_EQ(label->color.a, button->disableAlphaRatio);
  Press();
  Release();
  // The press is still heard on a disabled button, although the listener is not called and the
  // size stays the same.
  EXPECT_EQ(sounds, std::vector<int>{UiSound::CLICK});
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
  EXPECT_EQ(clicks, 0);

  button->SetEnable(true);
  EXPECT_FLOAT_EQ(image->color.a, 1.0f);
  EXPECT_FLOAT_EQ(label->color.a, 1.0f);
  Press();
  Release();
  EXPECT_EQ(clicks, 1);
}

TEST_F(BaseButtonTest, FadingDimsWhileHeldAndADragOffTheButtonRestoresIt) {
  button->useFade = true;
  // With its sound set to NON the button must stay silent, which the empty list at the end
  // confirms.
  button->sound = UiSound::NON;
  Press();
  EXPECT_FLOAT_EQ(image->color.a, button->disableAlphaRatio);
  // The point lies off the centred button, so the held look ends before the release. Letting go
  // out there must not count as a click.
  Input::PushPointer({PointerEvent::Type::MOVE, 0, {5, 5}});
  Frames(1);
  EXPECT_FLOAT_EQ(image->color.a, 1.0f);
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
  Input::PushPointer({PointerEvent::Type::UP, 0, {5, 5}});
  Frames(1);
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(sounds.empty());
}

TEST_F(BaseButtonTest, AMouseHoveringOverItDoesNothing) {
  // A move without a press before it must not be taken for the start of one.
  Input::PushPointer({PointerEvent::Type::MOVE, 0, Centre(button->gameObject())});
  Frames(1);
  EXPECT_TRUE(sounds.empty());
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
}
}  // namespace
