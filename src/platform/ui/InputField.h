#pragma once
#include <string>

#include "platform/Handle.h"
#include "platform/ui/CallbackList.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

// A one-line (or wrapped) text box. A click focuses it; while focused it takes the typed text
// (Input::TextTyped), Backspace (repeating while held) removes the last character, Enter or
// Escape ends the edit, and so does a press anywhere else. A caret blinks after the text.
class InputField : public Selectable {
 public:
  Handle<Text> textComponent;   // shows the text
  Handle<Graphic> placeholder;  // shown while the text is empty
  int characterLimit = 0;       // characters (not bytes); 0: no limit
  Color caretColor = Color::Black();
  float caretWidth = 2.0f;      // canvas units
  float caretBlinkRate = 0.85f; // blinks per second; 0 keeps it on
  CallbackList<const std::string&> onValueChanged;  // after every change of the text
  CallbackList<const std::string&> onEndEdit;       // when an edit ends (Enter, Escape, press elsewhere)
  CallbackList<const std::string&> onSubmit;        // Enter, before onEndEdit

  const std::string& GetText() const { return text; }
  // Cut to the limit; reports through onValueChanged when it changed.
  void SetText(const std::string& value);
  void SetTextWithoutNotify(const std::string& value);
  bool IsFocused() const { return focused; }
  void Focus();
  // Ends the edit; reports onEndEdit when it was focused.
  void Unfocus();

  unsigned PointerCapabilities() const override;
  void OnPointerClick(const PointerData& data) override;
  void OnDeselect() override;

  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  std::string Limited(const std::string& value) const;
  void Refresh();
  Image* Caret();

  std::string text;
  bool focused = false;
  double focusedAt = 0.0;
  Handle<Image> caret;
};
