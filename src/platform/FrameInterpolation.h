#pragma once
#include <vector>

#include "platform/Handle.h"
#include "platform/Math.h"

class Component;
class GameObject;

// Smooth motion between fixed steps. Physics steps at 50 Hz while frames come at the display's
// rate, so drawing the simulated pose shows a moving body in uneven steps. Each fixed step keeps
// a tracked object's previous and current local pose; drawing shows the pose interpolated by the
// share of a step the accumulator holds, and puts the simulated pose back right after, so game
// code and physics only ever see the simulated one. The drawn pose lags the simulation by at
// most one step.
class FrameInterpolation {
 public:
  // Tracked objects are moved only in fixed steps (bodies, the race camera). Tracking twice is
  // one entry; a destroyed object drops out by itself.
  void Track(GameObject* object);
  void Untrack(GameObject* object);
  // A number a component changes only in fixed steps (a camera's zoom): drawn blended like the
  // poses. value must be a member of owner; the entry goes with owner.
  void TrackValue(Component* owner, float* value);
  // An object game code places from a tracked leader each frame (a background layer that moves
  // with the camera): it is drawn shifted by share of the leader's blend, so it stays where it
  // belongs on the drawn view. Asking again updates share. The leader must be a root.
  void Follow(GameObject* follower, GameObject* leader, Vector2 share);
  // The object jumped (a teleport, a new race): the next frame draws it, and the tracked values
  // of its components, where they are, unblended.
  void Snap(GameObject* object);

  // Before every fixed step: what was moved or set since the last one (a teleport, a new race)
  // is drawn from where it is, not blended from where it was.
  void BeforeStep();
  // After every fixed step: the pose before becomes the previous one.
  void RecordStep();
  // Share of a fixed step simulated past the newest step, 0..1; set by the engine each frame.
  void SetFraction(float value);
  float Fraction() const { return fraction; }

  // Before drawing: tracked transforms take their drawn pose. Restore puts the simulated pose
  // back; nothing may write a tracked transform in between.
  void Apply();
  void Restore();

  int TrackedCount() const { return static_cast<int>(entries.size() + values.size() + followers.size()); }

 private:
  struct Pose {
    Vector2 position;  // local metres
    float rotation = 0.0f;  // local degrees
    bool operator==(const Pose& o) const { return position == o.position && rotation == o.rotation; }
  };
  struct Entry {
    Handle<GameObject> object;
    Pose previous;
    Pose current;
    Pose simulated;  // what Apply replaced, for Restore
    Pose drawn;
    bool valid = false;  // previous and current hold poses
    bool applied = false;
  };
  // The same bookkeeping for one tracked number.
  struct ValueEntry {
    Handle<Component> owner;
    float* value = nullptr;
    float previous = 0.0f;
    float current = 0.0f;
    float simulated = 0.0f;
    float drawn = 0.0f;
    bool valid = false;
    bool applied = false;
  };
  static Pose Read(const GameObject* object);
  static void Write(GameObject* object, const Pose& pose);
  Entry* Find(const GameObject* object);
  void DropDead();

  std::vector<Entry> entries;
  std::vector<ValueEntry> values;
  struct Follower {
    Handle<GameObject> object;
    Handle<GameObject> leader;
    Vector2 share;
    Vector3 simulated;  // local
    Vector3 drawn;      // local
    bool applied = false;
  };
  std::vector<Follower> followers;
  float fraction = 0.0f;
  bool applied = false;
};
