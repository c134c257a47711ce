/*
 * Drives a text field the way a player would: a tap gives it focus, then text and keys go in
 * through Input and are handled in the next frame. The fixture builds a 400 x 60 field with a
 * label and a placeholder as children, and records each reported change and end of edit. The tests
 * compare those records with the text held by the field.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace {
using ui_test::Px;

class InputFieldTest : public ui_test::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    RectTransform* box = Box(canvasObject, "Name", 0, 0, 400, 60);
    box->gameObject()->AddComponent<Image>();
    field = box->gameObject()->AddComponent<InputField>();
    RectTransform* label = Box(box->gameObject(), "Text", 0, 0, 0, 0);
    label->Stretch();
    text = label->gameObject()->AddComponent<Text>();
    field->textComponent = text;
    RectTransform* hint = Box(box->gameObject(), "Placeholder", 0, 0, 0, 0);
    hint->Stretch();
    placeholder = hint->gameObject()->AddComponent<Text>();
    placeholder->text = "Your name";
    field->placeholder = placeholder;
    field->characterLimit = 5;
    field->onValueChanged.AddListener([this](const std::string& v) { changes.push_back(v); });
    field->onEndEdit.AddListener([this](const std::string& v) { ends.push_back(v); });
    Frames(1);
  }

  void Type(const std::string& s) {
    Input::PushText(s);
    Frames(1);
  }
  // The key is down for heldFrames whole frames, and the extra frame after the release lets the
  // field see it go up before the next key.
  void PressKey(KeyCode key, int heldFrames = 1) {
    Input::SetKey(key, true);
    Frames(heldFrames);
    Input::SetKey(key, false);
    Frames(1);
  }

  InputField* field = nullptr;
  Text* text = nullptr;
  Text* placeholder = nullptr;
  std::vector<std::string> changes;
  std::vector<std::string> ends;
};

// Text typed before the tap is dropped, not kept for later: the first reported change is "ab".
TEST_F(InputFieldTest, TakesTypedTextOnlyWhileFocused) {
  Type("abc");
  EXPECT_EQ(field->GetText(), "");
  EXPECT_TRUE(placeholder->enabled());

  Tap(Px(0, 0));
  EXPECT_TRUE(field->IsFocused());
  Type("ab");
  Type("c");
  EXPECT_EQ(field->GetText(), "abc");
  EXPECT_EQ(text->text, "abc");
  EXPECT_FALSE(placeholder->enabled());
  EXPECT_EQ(changes, (std::vector<std::string>{"ab", "abc"}));
}

// The cut to five characters is reported once, and the "!" that no longer fits reports no change.
TEST_F(InputFieldTest, RespectsTheCharacterLimitInCharacters) {
  Tap(Px(0, 0));
  Type("Hello World");
  EXPECT_EQ(field->GetText(), "Hello");
  Type("!");
  EXPECT_EQ(field->GetText(), "Hello");
  EXPECT_EQ(changes.size(), 1u);

  // A full field would take nothing more, so it is emptied first. The accented letters have two
  // bytes each: five characters are nine bytes here, where a limit counted in bytes would stop
  // after three characters.
  field->SetText("");
  Type("\xC3\xA9t\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");  // "étéééé": six characters, eleven bytes
  EXPECT_EQ(field->GetText(), "\xC3\xA9t\xC3\xA9\xC3\xA9\xC3\xA9");
  field->SetText("abcdefgh");  // from code too
  EXPECT_EQ(field->GetText(), "abcde");
}

TEST_F(InputFieldTest, BackspaceRemovesWholeCharactersAndRepeatsWhileHeld) {
  // A limit of 0 means no limit; the test needs eight characters.
  field->characterLimit = 0;
  Tap(Px(0, 0));
  Type("ab\xC3\xA9");
  PressKey(KeyCode::BACKSPACE);
  EXPECT_EQ(field->GetText(), "ab");

  Type("cdefgh");
  // Held for the press frame and 0.7 s more: one at the press, then repeats at 0.5, 0.55, 0.6,
  // 0.65 and 0.7 s.
  PressKey(KeyCode::BACKSPACE, 43);
  EXPECT_EQ(field->GetText(), "ab");
}

TEST_F(InputFieldTest, EnterEndsTheEditAndReportsIt) {
  std::vector<std::string> submits;
  field->onSubmit.AddListener([&](const std::string& v) { submits.push_back(v); });
  Tap(Px(0, 0));
  Type("Ana");
  PressKey(KeyCode::RETURN);
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(submits, (std::vector<std::string>{"Ana"}));
  EXPECT_EQ(ends, (std::vector<std::string>{"Ana"}));
  Type("x");
  EXPECT_EQ(field->GetText(), "Ana");
}

// The second tap lands outside the field's x -200..200 and y -30..30. Afterwards the field is
// switched off, and a tap on it no longer gives focus.
TEST_F(InputFieldTest, APressElsewhereEndsTheEdit) {
  Tap(Px(0, 0));
  Type("Bo");
  Tap(Px(500, 300));
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"Bo"}));

  field->interactable = false;
  Tap(Px(0, 0));
  EXPECT_FALSE(field->IsFocused());
}

TEST_F(InputFieldTest, ACaretBlinksAfterTheText) {
  Tap(Px(0, 0));
  Type("abc");
  GameObject* caret = text->gameObject()->FindChild("Caret");
  // The caret is an object the field puts under its label, so the test stops here if it is not
  // there.
  ASSERT_NE(caret, nullptr);
  EXPECT_TRUE(caret->activeSelf());
  Frames(36);  // 0.6 s after the last key: off half of each 1 / 0.85 s blink
  EXPECT_FALSE(caret->activeSelf());
  PressKey(KeyCode::RETURN);
  // This is 98 frames, about 1.63 s, after the last typed text. A blink still counting from there
  // would be in its visible half, so a hidden caret shows that the blinking has ended.
  Frames(60);
  EXPECT_FALSE(caret->activeSelf());
}
}  // namespace
