/*
 * Drives properties of an object and its children from the keyframes of one clip at a time. Play
 * looks up the state, Bind resolves the track paths to objects, and Update then feeds frame time
 * to Advance, which writes sampled values through Apply. A state stops through End, which drops
 * the bound tracks and the stored completion. Bound tracks are pointers into the clips held in
 * states, so a playing clip's track list must stay unchanged until End.
 */
#include "platform/anim/Animator.h"

#include "platform/Fadeable.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

void Animator::AddState(AnimationClip clip) {
  if (playing && current == clip.name) End(false);  // its tracks are about to be replaced
  std::string name = clip.name;
  states[name] = std::move(clip);
}

const AnimationClip* Animator::GetState(const std::string& name) const {
  auto found = states.find(name);
  return found != states.end() ? &found->second : nullptr;
}

bool Animator::Play(const std::string& name, std::function<void()> onComplete) {
  auto found = states.find(name);
  if (found == states.end()) {
    Log::Error("Animator: no state '" + name + "' on '" + gameObject()->name + "'");
    return false;
  }
  End(false);
  current = name;
  completion = std::move(onComplete);
  time = 0.0f;
  playing = true;
  // The id tells whether this call still owns the playback after Apply: if anything set off there
  // calls Play again, playId has moved on and the zero-length check must not end the newer state.
  const int id = ++playId;
  Bind(found->second);
  Apply(0.0f);
  // A clip without length is over at once.
  if (id == playId && found->second.Length() <= 0.0f && !found->second.loop) End(true);
  return true;
}

void Animator::Stop() { End(false); }

void Animator::Finish() {
  if (!playing) return;
  const AnimationClip* clip = GetState(current);
  // The last frame has to be written before End, which clears bound and would leave Apply nothing
  // to write.
  if (clip != nullptr) Apply(clip->Length());
  End(!clip || !clip->loop);
}

void Animator::Advance(float seconds) {
  if (!playing) return;
  const AnimationClip* clip = GetState(current);
  if (clip == nullptr) {
    End(false);
    return;
  }
  const float length = clip->Length();
  time += seconds;
  if (clip->loop) {
    // A 2 s loop at 1.9 s that moves on by 0.3 wraps from 2.2 to 0.2. A loop without length skips
    // the wrap, since subtracting zero would never finish.
    if (length > 0.0f)
      while (time > length) time -= length;
    Apply(time);
    return;
  }
  if (time >= length) {
    Apply(length);
    End(true);
    return;
  }
  Apply(time);
}

void Animator::Update() { Advance(unscaledTime ? Time::unscaledDeltaTime : Time::deltaTime); }

void Animator::Bind(const AnimationClip& clip) {
  bound.clear();
  for (const AnimTrack& track : clip.tracks) {
    GameObject* target = track.path.empty() ? gameObject() : gameObject()->FindChild(track.path);
    // A missing object costs only its own track; the others still play.
    if (target == nullptr) {
      Log::Error("Animator: state '" + clip.name + "' has no object '" + track.path + "' under '" +
                 gameObject()->name + "'");
      continue;
    }
    bound.push_back({&track, Handle<GameObject>(target)});
  }
}

void Animator::Apply(float t) {
  for (const Bound& b : bound) {
    GameObject* target = b.target.Get();
    if (target == nullptr) continue;
    const std::array<float, 4> v = b.track->Sample(t);
    Transform& transform = target->transform();
    switch (b.track->property) {
      case AnimProperty::LOCAL_POSITION:
        transform.localPosition = {v[0], v[1], v[2]};
        break;
      case AnimProperty::LOCAL_SCALE:
        transform.localScale = {v[0], v[1], v[2]};
        break;
      case AnimProperty::LOCAL_ROTATION:
        transform.localRotation = v[0];
        break;
      case AnimProperty::COLOR: {
        const Color c{v[0], v[1], v[2], v[3]};
        if (auto* graphic = target->GetComponent<Graphic>()) graphic->color = c;
        else if (auto* sprite = target->GetComponent<SpriteRenderer>()) sprite->color = c;
        break;
      }
      case AnimProperty::ALPHA:
        // The first Fadeable takes the alpha. The inner break leaves the component loop, the one
        // after it the switch.
        for (const auto& component : target->components())
          if (auto* fadeable = dynamic_cast<Fadeable*>(component.get())) {
            fadeable->SetAlpha(v[0]);
            break;
          }
        break;
      case AnimProperty::FILL:
        if (auto* image = target->GetComponent<Image>()) image->fillAmount = v[0];
        break;
      case AnimProperty::ACTIVE:
        target->SetActive(v[0] > 0.5f);
        break;
    }
  }
}

void Animator::End(bool runCompletion) {
  if (!playing) return;
  playing = false;
  bound.clear();
  // The completion is moved out and the state fully closed before the call, so a completion may
  // call Play without its new tracks and callback being wiped on return.
  std::function<void()> done = std::move(completion);
  completion = nullptr;
  if (runCompletion && done) done();
}

// Walks up from target, putting each name in front of the path: "Icon", then "Medal/Icon". Meeting
// an object without a parent before root means target lies elsewhere, and the part built so far is
// dropped.
std::string Animator::PathOf(const GameObject* root, const GameObject* target) {
  std::string path;
  for (const GameObject* o = target; o != nullptr && o != root; o = o->parent()) {
    if (o->parent() == nullptr) return {};  // not below root
    path = path.empty() ? o->name : o->name + "/" + path;
  }
  return path;
}
