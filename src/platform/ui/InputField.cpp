/*
 * Runs a text box from focus to the end of an edit. Update applies the frame's keys to a copy of
 * the text, stores it when it differs and then tells the listeners. Refresh carries the stored
 * text, the placeholder and the caret to the screen, so it follows each change of text or focus.
 * Focus and Unfocus also keep the UiSystem's selection in step.
 */
#include "platform/ui/InputField.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiSystem.h"

namespace {
// Typed text without control characters (tabs, newlines, the delete character).
std::string Printable(const std::string& s) {
  std::string out;
  for (char ch : s) {
    unsigned char c = static_cast<unsigned char>(ch);
    // Bytes from 0x80 up pass, so UTF-8 characters stay whole. Without the unsigned cast they
    // could be negative and be dropped.
    if (c >= 0x20 && c != 0x7F) out.push_back(ch);
  }
  return out;
}

void PopLastCharacter(std::string& s) {
  if (s.empty()) return;
  // Steps back over UTF-8 continuation bytes (10xxxxxx) to the lead byte. For C3 A9 it stops at C3
  // and both bytes go.
  size_t i = s.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
  s.erase(i);
}
}  // namespace

unsigned InputField::PointerCapabilities() const { return Selectable::PointerCapabilities() | POINTER_CLICK; }

std::string InputField::Limited(const std::string& value) const {
  if (characterLimit <= 0 || TextLayout::Utf8Length(value) <= characterLimit) return value;
  return value.substr(0, TextLayout::Utf8Prefix(value, characterLimit));
}

void InputField::SetTextWithoutNotify(const std::string& value) {
  text = Limited(value);
  Refresh();
}

void InputField::SetText(const std::string& value) {
  std::string next = Limited(value);
  // Compared after the cut, so a longer value that shortens to the present text reports nothing.
  if (next == text) return;
  text = next;
  Refresh();
  onValueChanged.Invoke(text);
}

void InputField::Focus() {
  if (focused || !isActiveAndEnabled() || !IsInteractable()) return;
  focused = true;
  focusedAt = Time::unscaledTime;
  if (UiSystem* ui = UiSystem::Instance()) ui->SetSelected(this);
  Refresh();
}

void InputField::Unfocus() {
  if (!focused) return;
  // Cleared before the selection changes: if that leads back here through OnDeselect, the second
  // call returns at once and onEndEdit fires a single time.
  focused = false;
  Refresh();
  if (UiSystem* ui = UiSystem::Instance(); ui && ui->Selected() == this) ui->SetSelected(nullptr);
  onEndEdit.Invoke(text);
}

void InputField::OnPointerClick(const PointerData&) { Focus(); }

void InputField::OnDeselect() { Unfocus(); }

void InputField::OnDisable() {
  // Leaving the screen drops the edit without a report.
  focused = false;
  Refresh();
  Selectable::OnDisable();
}

void InputField::Update() {
  if (!focused) return;
  if (!IsInteractable()) {
    Unfocus();
    return;
  }
  std::string next = text;
  if (Input::GetKeyRepeat(KeyCode::BACKSPACE)) PopLastCharacter(next);
  std::string typed = Printable(Input::TextTyped());
  if (!typed.empty()) next = Limited(next + typed);
  // A listener may destroy this field, so the handle is checked before members are used again.
  Handle<InputField> self(this);
  if (next != text) {
    text = next;
    focusedAt = Time::unscaledTime;  // the caret stays lit while typing
    Refresh();
    onValueChanged.Invoke(text);
    if (!self) return;
  }
  if (Input::GetKeyDown(KeyCode::RETURN)) {
    onSubmit.Invoke(text);
    if (self) Unfocus();
  } else if (Input::GetKeyDown(KeyCode::ESCAPE)) {
    Unfocus();
  }
}

void InputField::LateUpdate() {
  Selectable::LateUpdate();
  Refresh();
}

Image* InputField::Caret() {
  if (Image* c = caret.Get()) return c;
  Text* t = textComponent.Get();
  if (!t) return nullptr;
  GameObject* o = GameObject::Create("Caret", t->gameObject());
  Image* img = o->AddComponent<Image>();
  // Keeps the caret from taking pointer hits meant for the field.
  img->raycastTarget = false;
  caret = img;
  return img;
}

void InputField::Refresh() {
  if (Text* t = textComponent.Get()) t->text = text;
  if (Graphic* p = placeholder.Get()) p->SetEnabled(text.empty());
  // A field that was never focused gets no caret object.
  if (!focused && !caret.Get()) return;
  Image* img = Caret();
  if (!img) return;
  double since = Time::unscaledTime - focusedAt;
  // Lit for the first half of each blink. At 0.85 blinks per second, 0.5 s gives 0.425 (lit) and
  // 0.6 s gives 0.51 (dark).
  bool lit = caretBlinkRate <= 0.0f || std::fmod(since * caretBlinkRate, 1.0) < 0.5;
  img->gameObject()->SetActive(focused && lit);
  if (!focused) return;
  Text* t = textComponent.Get();
  float lineHeight = 0.0f;
  Vector2 end = t->EndOfText(&lineHeight);
  RectTransform* rt = img->rectTransform();
  rt->anchorMin = rt->anchorMax = {t->rectTransform()->pivot};
  rt->pivot = {0.0f, 0.0f};
  // The anchors coincide, so sizeDelta is the caret's whole size.
  rt->sizeDelta = {caretWidth, lineHeight};
  img->color = caretColor;
  // EndOfText is relative to the text's pivot, which is where the caret's anchors sit.
  rt->SetAnchoredPosition(end);
}
