#pragma once
#include <functional>

class GameObject;
class SpriteRenderer;
class AudioSource;

// The shared collect step of coins, fuel cans and stars: the icon floats 2 m up while it fades
// out over half a second, then the object is destroyed.
class PickupCollect {
 public:
  static constexpr float DURATION = 0.5f;  // seconds
  static constexpr float RISE = 2.0f;      // metres above the object

  // Plays audio when given, animates icon (destroys at once without one) and calls onDone just
  // before the object is destroyed.
  static void Play(GameObject* object, SpriteRenderer* icon, AudioSource* audio, std::function<void()> onDone = {});
};
