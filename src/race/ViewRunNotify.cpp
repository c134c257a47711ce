/*
 * Runs a notice across the strip again and again. Start shows the notice already held, or else
 * hides the strip and asks the server; the reply comes in through the handler registered in
 * DeclareMessages and goes to Display.
 */
#include "race/ViewRunNotify.h"

#include "online/CSGetTextNotify.h"
#include "online/ConnectionManager.h"
#include "online/SCGetTextNotify.h"
#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void ViewRunNotify::Start() {
  // Until a notice is held the strip stays hidden.
  if (const auto& held = SCGetTextNotify::sCGetTextNotify) {
    Display(held->text, held->moveToPosX, held->duration);
  } else {
    Display(std::string(), DEFAULT_MOVE_TO_POS_X, DEFAULT_DURATION);
    ConnectionManager::SendMessage(CSGetTextNotify());
  }
}

void ViewRunNotify::DeclareMessages(EventTable& messages) {
  BaseBehaviour::DeclareMessages(messages);
  messages.On(&ViewRunNotify::OnGetTextNotify);
}

void ViewRunNotify::OnGetTextNotify(const SCGetTextNotify& reply) {
  if (reply.IsSuccess()) Display(reply.text, reply.moveToPosX, reply.duration);
}

void ViewRunNotify::OnDestroying() {
  // The completion callback holds this view's pointer, so the move must not outlive it.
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
  // Each finished run calls Display again, which makes a new move. The text is captured by value
  // because the reference ends with this call.
  move->SetEase(Ease::LINEAR).SetLink(gameObject()).OnComplete([this, text, moveToPosX, duration] {
    Display(text, moveToPosX, duration);
  });
}
