/*
 * Animates values over time. The Tweens functions pack a target, a start and an end into closures
 * and register the tween through Make; TweenManager::Update then advances it once per call. The
 * capture closure reads the starting value when the delay is over, or when Kill completes the
 * tween early, and the set closure writes the eased values after that. Advance ends a linked tween
 * without its callback once the object is gone. Ended tweens stay in the shared list until Update
 * sweeps them out.
 */
#include "platform/Tween.h"

#include <algorithm>

#include "platform/Fadeable.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace {
std::vector<TweenPtr>& Active() {
  static std::vector<TweenPtr> list;
  return list;
}

// Four parabolas, offset so that they meet: at t = 1/2.75 the first gives 1, and the second gives
// 0.25 + 0.75.
float OutBounce(float t) {
  const float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
  if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}
}  // namespace

float Evaluate(Ease ease, float t) {
  const float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1.0f;
  // Only the input is clamped; the BACK and ELASTIC curves leave 0..1 on the way, as IN_BACK gives
  // about -0.09 at 0.5.
  t = Mathf::Clamp01(t);
  switch (ease) {
    case Ease::LINEAR: return t;
    case Ease::IN_QUAD: return t * t;
    case Ease::OUT_QUAD: return 1 - (1 - t) * (1 - t);
    case Ease::IN_OUT_QUAD: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::IN_CUBIC: return t * t * t;
    case Ease::OUT_CUBIC: return 1 - std::pow(1 - t, 3.0f);
    case Ease::IN_OUT_CUBIC: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::IN_SINE: return 1 - std::cos(t * Mathf::PI / 2);
    case Ease::OUT_SINE: return std::sin(t * Mathf::PI / 2);
    case Ease::IN_OUT_SINE: return -(std::cos(Mathf::PI * t) - 1) / 2;
    case Ease::IN_BACK: return c3 * t * t * t - c1 * t * t;
    case Ease::OUT_BACK: return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
    case Ease::IN_OUT_BACK:
      return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                      : (std::pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
    case Ease::OUT_BOUNCE: return OutBounce(t);
    case Ease::OUT_ELASTIC: {
      // The formula alone would give about 1.0005 at t = 1.
      if (t == 0 || t == 1) return t;
      const float c4 = (2 * Mathf::PI) / 3;
      return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
    }
  }
  return t;
}

// The curve passes through p1 at t = 0 and p2 at t = 1; p0 and p3 only bend it, the slope at p1
// being (p2 - p0) / 2.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
  float t2 = t * t, t3 = t2 * t;
  return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) * 0.5f;
}

Tween::Tween(float durationSeconds, Apply a, const EngineObject* target)
    : duration(std::max(0.0f, durationSeconds)), apply(std::move(a)) {
  SetLink(target);
}

Tween& Tween::SetEase(Ease e) { ease = e; return *this; }
Tween& Tween::SetDelay(float seconds) { delay = std::max(0.0f, seconds); return *this; }
// A negative count repeats without end; 0 and 1 both play one cycle.
Tween& Tween::SetLoops(int count, LoopType type) { loops = count; loopType = type; return *this; }
Tween& Tween::SetUnscaled(bool u) { unscaled = u; return *this; }
Tween& Tween::OnComplete(std::function<void()> callback) { onComplete = std::move(callback); return *this; }

Tween& Tween::SetLink(const EngineObject* object) {
  if (object) {
    link = object->AliveToken();
    linkRaw = object;
    hasLink = true;
  }
  return *this;
}

void Tween::Finish(bool runCallback) {
  if (!active) return;
  // Cleared before the callback, so a Kill from inside it does nothing. Moving the callback out
  // first lets it assign a new one without destroying itself while running.
  active = false;
  if (runCallback && onComplete) {
    auto cb = std::move(onComplete);
    cb();
  }
}

void Tween::Kill(bool complete) {
  if (!active) return;
  if (complete && !(hasLink && link.expired())) {
    // A tween killed during its delay has not read its start value yet, and set may need it.
    if (!started && apply.capture) apply.capture();
    started = true;
    // An even number of YOYO cycles ends where it began: 2 loops go forward and back, so the final
    // value is that of 0.
    bool backwards = loopType == LoopType::YOYO && loops > 0 && loops % 2 == 0;
    if (apply.set) apply.set(backwards ? Evaluate(ease, 0.0f) : Evaluate(ease, 1.0f));
  }
  Finish(complete);
}

bool Tween::Advance(float unscaledDt, float scaledDt) {
  if (!active) return false;
  if (hasLink && link.expired()) {
    active = false;
    return false;
  }
  float dt = unscaled ? unscaledDt : scaledDt;
  if (delayElapsed < delay) {
    delayElapsed += dt;
    if (delayElapsed < delay) return true;
    // Time beyond the delay counts towards the first cycle: with delay 0.5, reaching 0.53 leaves
    // 0.03.
    dt = delayElapsed - delay;
  }
  if (!started) {
    started = true;
    if (apply.capture) apply.capture();
  }
  elapsed += dt;
  // One long step can finish several cycles: with endless loops, duration 0.2 and 0.5 elapsed, two
  // cycles end and the third is drawn halfway.
  for (;;) {
    float cycle = duration > 0 ? elapsed / duration : 1.0f;
    if (cycle < 1.0f) {
      bool backwards = loopType == LoopType::YOYO && loopsDone % 2 == 1;
      float p = backwards ? 1.0f - cycle : cycle;
      if (apply.set) apply.set(Evaluate(ease, p));
      return true;
    }
    // One cycle done.
    bool backwards = loopType == LoopType::YOYO && loopsDone % 2 == 1;
    if (apply.set) apply.set(Evaluate(ease, backwards ? 0.0f : 1.0f));
    ++loopsDone;
    if (loops >= 0 && loopsDone >= loops) {
      Finish(true);
      return false;
    }
    elapsed = duration > 0 ? elapsed - duration : 0.0f;
    if (duration <= 0) return true;  // zero-length loops advance one cycle a frame
  }
}

void TweenManager::Add(TweenPtr tween) { Active().push_back(std::move(tween)); }

void TweenManager::Update() {
  // Tweens added by completion callbacks run from the next frame on.
  std::vector<TweenPtr> batch = Active();
  // The batch shares ownership, so a tween survives being cleared from the list while it runs.
  for (auto& t : batch) {
    try {
      t->Advance(Time::unscaledDeltaTime, Time::deltaTime);
    } catch (const std::exception& e) {
      Log::Error(std::string("Tween failed: ") + e.what());
      // Ended without its callback, so a failing tween does not throw again every frame; the rest
      // of the batch still runs.
      t->Kill(false);
    }
  }
  auto& list = Active();
  list.erase(std::remove_if(list.begin(), list.end(), [](const TweenPtr& t) { return !t->IsActive(); }), list.end());
}

void TweenManager::Clear() { Active().clear(); }
int TweenManager::Count() { return static_cast<int>(Active().size()); }

namespace Tweens {
namespace {
// An empty apply still gives a working timer whose OnComplete fires, which is what the factories
// return when there is nothing to animate.
TweenPtr Make(float seconds, Tween::Apply apply, const EngineObject* target) {
  auto t = std::make_shared<Tween>(seconds, std::move(apply), target);
  TweenManager::Add(t);
  return t;
}

template <typename Get, typename Set>
TweenPtr VectorTween(Transform* t, Vector3 to, float seconds, Get get, Set set) {
  if (!t) return Make(seconds, {}, nullptr);
  auto from = std::make_shared<Vector3>();
  GameObject* owner = t->gameObject();
  Handle<GameObject> h(owner);
  return Make(seconds,
              {[h, from, get] { if (h) *from = get(h->transform()); },
               [h, from, to, set](float p) { if (h) set(h->transform(), Vector3::Lerp(*from, to, p)); }},
              owner);
}
}  // namespace

TweenPtr Scale(Transform* t, Vector3 to, float seconds) {
  return VectorTween(t, to, seconds, [](Transform& x) { return x.localScale; },
                     [](Transform& x, Vector3 v) { x.localScale = v; });
}

TweenPtr Move(Transform* t, Vector3 to, float seconds) {
  // Each step is set as a world position, so a parent moving meanwhile does not shift the path.
  return VectorTween(t, to, seconds, [](Transform& x) { return x.GetPosition(); },
                     [](Transform& x, Vector3 v) { x.SetPosition(v); });
}

TweenPtr LocalMove(Transform* t, Vector3 to, float seconds) {
  return VectorTween(t, to, seconds, [](Transform& x) { return x.localPosition; },
                     [](Transform& x, Vector3 v) { x.localPosition = v; });
}

TweenPtr Rotate(Transform* t, float toDeg, float seconds) {
  // The angle travels in x as a plain number: 350 to 10 turns back through 180, not the short way.
  return VectorTween(t, {toDeg, 0, 0}, seconds, [](Transform& x) { return Vector3{x.localRotation, 0, 0}; },
                     [](Transform& x, Vector3 v) { x.localRotation = v.x; });
}

TweenPtr Fade(Component* component, float toAlpha, float seconds) {
  auto* f = dynamic_cast<Fadeable*>(component);
  if (!f) return Make(seconds, {}, component);
  // f points into the same object as component, so this handle guards both.
  Handle<Component> h(component);
  auto from = std::make_shared<float>(0.0f);
  return Make(seconds,
              {[h, f, from] { if (h) *from = f->GetAlpha(); },
               [h, f, from, toAlpha](float p) { if (h) f->SetAlpha(Mathf::LerpUnclamped(*from, toAlpha, p)); }},
              component);
}

TweenPtr Fade(GameObject* object, float toAlpha, float seconds) {
  if (object)
    for (const auto& c : object->components())
      if (dynamic_cast<Fadeable*>(c.get())) return Fade(c.get(), toAlpha, seconds);
  return Make(seconds, {}, object);
}

TweenPtr Value(float from, float to, float seconds, std::function<void(float)> setter) {
  // No object is linked here, so a setter that uses one needs SetLink, or a Kill before the object
  // goes.
  return Make(seconds, {nullptr, [from, to, setter](float p) { if (setter) setter(Mathf::LerpUnclamped(from, to, p)); }},
              nullptr);
}

TweenPtr Path(Transform* t, std::vector<Vector3> points, float seconds, bool local) {
  if (!t || points.empty()) return Make(seconds, {}, t ? t->gameObject() : nullptr);
  GameObject* owner = t->gameObject();
  Handle<GameObject> h(owner);
  auto pts = std::make_shared<std::vector<Vector3>>();
  return Make(
      seconds,
      {[h, pts, points, local] {
         if (!h) return;
         pts->clear();
         pts->push_back(local ? h->transform().localPosition : h->transform().GetPosition());
         pts->insert(pts->end(), points.begin(), points.end());
       },
       [h, pts, local](float p) {
         if (!h || pts->size() < 2) return;
         const auto& q = *pts;
         int segments = static_cast<int>(q.size()) - 1;
         // Each segment gets an equal share of time whatever its length: three segments at p 0.5
         // give s 1.5, so segment 1 at u 0.5. The clamp holds overshooting eases at the ends.
         float s = Mathf::Clamp01(p) * static_cast<float>(segments);
         // At p = 1, s equals segments; staying on the last one with u = 1 keeps q[i + 1] in
         // range.
         int i = std::min(static_cast<int>(s), segments - 1);
         float u = s - static_cast<float>(i);
         Vector3 p0 = q[std::max(i - 1, 0)], p1 = q[i], p2 = q[i + 1], p3 = q[std::min(i + 2, segments)];
         Vector3 v = CatmullRom(p0, p1, p2, p3, u);
         if (local)
           h->transform().localPosition = v;
         else
           h->transform().SetPosition(v);
       }},
      owner);
}

int Kill(const EngineObject* target, bool complete) {
  int n = 0;
  // A copy, since completion callbacks may add tweens; one they already killed fails the IsActive
  // test and is not counted.
  std::vector<TweenPtr> batch = Active();
  for (auto& t : batch)
    if (t->IsActive() && t->linkRaw == target) {
      t->Kill(complete);
      ++n;
    }
  return n;
}
}  // namespace Tweens
