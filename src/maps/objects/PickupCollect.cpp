/*
 * Starts two parallel tweens on the icon, a fade and a rise, and lets the end of the rise trigger
 * the callback and the destruction.
 */
#include "maps/objects/PickupCollect.h"

#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/Tween.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/SpriteRenderer.h"

void PickupCollect::Play(GameObject* object, SpriteRenderer* icon, AudioSource* audio, std::function<void()> onDone) {
  if (object == nullptr) return;
  if (audio && audio->clip() && audio->gameObject()->activeInHierarchy()) audio->Play();
  // The object may be gone by the time the tween ends, or once onDone has run, so finish asks the
  // handle again.
  Handle<GameObject> target(object);
  auto finish = [target, onDone] {
    if (onDone) onDone();
    if (GameObject* o = target.Get()) GameObject::Destroy(o);
  };
  if (icon == nullptr) {
    finish();
    return;
  }
  Vector3 top = object->transform().GetPosition();
  top.y += RISE;
  Tweens::Fade(icon, 0.0f, DURATION)->SetEase(Ease::LINEAR).SetLink(object);
  Tweens::Move(icon->transform(), top, DURATION)->SetEase(Ease::OUT_QUAD).SetLink(object).OnComplete(finish);
}
