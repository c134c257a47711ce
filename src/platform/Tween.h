#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/Handle.h"
#include "platform/Math.h"

class Transform;
class GameObject;
class Component;
namespace Tweens {
int Kill(const EngineObject* target, bool complete);
}

enum class Ease {
  LINEAR, IN_QUAD, OUT_QUAD, IN_OUT_QUAD, IN_CUBIC, OUT_CUBIC, IN_OUT_CUBIC, IN_SINE, OUT_SINE, IN_OUT_SINE,
  IN_BACK, OUT_BACK, IN_OUT_BACK, OUT_BOUNCE, OUT_ELASTIC
};
float Evaluate(Ease ease, float t);  // t in 0..1 → eased progress (may overshoot for BACK/ELASTIC)

enum class LoopType { RESTART, YOYO };

// One running animation of a value over time. Made by the Tweens functions; chain settings:
//   Tweens::Scale(t, {1.2f, 1.2f, 1}, 0.3f)->SetEase(Ease::OUT_BACK).SetDelay(0.1f).OnComplete(fn);
// It ends by itself when its target object is destroyed.
class Tween {
 public:
  Tween& SetEase(Ease e);
  Tween& SetDelay(float seconds);
  Tween& SetLoops(int count, LoopType type = LoopType::RESTART);  // -1 loops forever
  Tween& SetUnscaled(bool unscaled = true);  // runs on unscaled time (while paused)
  Tween& OnComplete(std::function<void()> callback);
  // Ties the tween to an object's life: it is killed, without completion, when that object dies.
  Tween& SetLink(const EngineObject* object);

  // Stops the tween; with complete it jumps to the end value and runs the completion callback.
  void Kill(bool complete = false);
  bool IsActive() const { return active; }
  float Elapsed() const { return elapsed; }  // seconds since the delay ended
  float Duration() const { return duration; }

  // Internal: the manager advances tweens.
  struct Apply {
    std::function<void()> capture;       // reads start values when the tween begins playing
    std::function<void(float)> set;      // writes the value at eased progress p
  };
  Tween(float durationSeconds, Apply apply, const EngineObject* target);
  bool Advance(float unscaledDt, float scaledDt);  // false once finished

 private:
  void Finish(bool runCallback);
  float duration;
  float delay = 0.0f;
  float elapsed = 0.0f;
  float delayElapsed = 0.0f;
  int loops = 1;
  int loopsDone = 0;
  LoopType loopType = LoopType::RESTART;
  bool unscaled = false;
  bool started = false;
  bool active = true;
  bool hasLink = false;
  Ease ease = Ease::OUT_QUAD;
  Apply apply;
  std::function<void()> onComplete;
  std::weak_ptr<void> link;
  const EngineObject* linkRaw = nullptr;
  friend int Tweens::Kill(const EngineObject*, bool);
};

using TweenPtr = std::shared_ptr<Tween>;

namespace Tweens {
TweenPtr Scale(Transform* t, Vector3 to, float seconds);
TweenPtr Move(Transform* t, Vector3 toWorld, float seconds);
TweenPtr LocalMove(Transform* t, Vector3 toLocal, float seconds);
TweenPtr Rotate(Transform* t, float toLocalDeg, float seconds);
// Fades the first Fadeable component of the object (its own, not its children's).
TweenPtr Fade(GameObject* object, float toAlpha, float seconds);
TweenPtr Fade(Component* fadeable, float toAlpha, float seconds);
TweenPtr Value(float from, float to, float seconds, std::function<void(float)> setter);
// Moves along a Catmull-Rom spline through the points (the start point is the current position).
TweenPtr Path(Transform* t, std::vector<Vector3> points, float seconds, bool local = false);
// Kills every tween linked to the object.
int Kill(const EngineObject* target, bool complete = false);
}  // namespace Tweens

Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t);

class TweenManager {
 public:
  static void Add(TweenPtr tween);
  static void Update();  // once a frame, after routines
  static void Clear();
  static int Count();
};
