#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/anim/AnimationClip.h"

class GameObject;

// Plays named states (clips of keyframed tracks) on its object and the object's children.
// Clips are built in code next to the screen that owns them:
//
//   auto* animator = gameObject->AddComponent<Animator>();
//   animator->AddState(AnimationClip::Pulse("Show", "", 0.0f, {{0.5f, 1.1f}, {0.2f, 1.0f}}));
//   animator->Play("Show", [] { ... });
//
// One state plays at a time: Play replaces the running state without its completion. A looping
// state runs until stopped or replaced. Scaled time unless unscaledTime is set (dialogs over a
// paused race). A state samples its first frame at once when it starts, and its last exactly
// when it ends, then the completion runs.
class Animator : public Behaviour {
 public:
  static constexpr const char* TYPE_NAME = "Animator";

  bool unscaledTime = false;

  // Adds or replaces the state with the clip's name.
  void AddState(AnimationClip clip);
  bool HasState(const std::string& name) const { return states.count(name) != 0; }
  const AnimationClip* GetState(const std::string& name) const;

  // Starts the state from its beginning; false (nothing changes) when there is no such state.
  bool Play(const std::string& name, std::function<void()> onComplete = nullptr);
  // Stops the running state where it is, without its completion.
  void Stop();
  // Jumps the running state to its end and runs its completion (a looping state just stops).
  void Finish();

  bool IsPlaying() const { return playing; }
  bool IsPlaying(const std::string& name) const { return playing && current == name; }
  const std::string& CurrentState() const { return current; }
  float StateTime() const { return time; }

  // The track path of target below root ("Body/Medal"); empty for root itself or a target
  // outside root.
  static std::string PathOf(const GameObject* root, const GameObject* target);

  // Moves the running state on by seconds (what Update does with the frame's time).
  void Advance(float seconds);

  void Update() override;

 private:
  struct Bound {
    const AnimTrack* track;
    Handle<GameObject> target;
  };
  void Bind(const AnimationClip& clip);
  void Apply(float t);
  void End(bool runCompletion);

  std::map<std::string, AnimationClip> states;
  std::string current;
  std::vector<Bound> bound;
  std::function<void()> completion;
  float time = 0.0f;
  bool playing = false;
  int playId = 0;  // a completion that starts another state must not be ended twice
};
