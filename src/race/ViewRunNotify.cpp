#include "race/ViewRunNotify.h"

#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void ViewRunNotify::Start() {
  // The server's notice request goes out with the connection; until a notice is held the
  // strip stays hidden.
  Display(heldText, heldMoveToPosX, heldDuration);
}

void ViewRunNotify::OnDestroying() {
  if (move) move->Kill(false);
}

void ViewRunNotify::Display(const std::string& text, float moveToPosX, float duration) {
  if (!body || !textNotify) return;
  if (text.empty()) {
    body->SetActive(false);
    return;
  }
  body->SetActive(true);
  Transform* t = textNotify->transform();
  const float width = RectTransform::Of(body)->Size().x;
  t->localPosition = {width, 0.0f, 0.0f};
  textNotify->text = text;
  move = Tweens::LocalMove(t, {moveToPosX, 0.0f, 0.0f}, duration);
  move->SetEase(Ease::LINEAR).SetLink(gameObject()).OnComplete([this, text, moveToPosX, duration] {
    Display(text, moveToPosX, duration);
  });
}
