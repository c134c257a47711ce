#pragma once
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Routine.h"

class Collider2D;
struct Collision2D;

// Base of every component with a life cycle. The engine calls, in order:
//   Awake once (when created on an active object, or when its object first becomes active),
//   OnEnable/OnDisable each time it becomes active/inactive in the hierarchy,
//   Start once before its first Update (in the frame after creation),
//   FixedUpdate every 0.02 s of scaled time, then the physics reports,
//   Update and LateUpdate every frame while active and enabled,
//   OnDestroy when destroyed.
class Behaviour : public Component {
 public:
  Behaviour() = default;
  ~Behaviour() override;

  Behaviour* AsBehaviour() final { return this; }

  bool enabled() const { return enabledFlag; }
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDestroy() {}

  // Physics reports, delivered after the step with the other object's collider.
  virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}

  // Routines run on this behaviour and die with it (and stop when its object is deactivated).
  // The routine runs at once up to its first wait.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

 private:
  friend class GameObject;
  friend class Engine;
  enum : unsigned { FIXED_UPDATE_BIT = 1, UPDATE_BIT = 2, LATE_UPDATE_BIT = 4 };
  // Which of FixedUpdate, Update and LateUpdate this object's class overrides (bits above).
  unsigned OverriddenCallbacks() const;
  bool enabledFlag = true;
  bool awoken = false;
  bool started = false;
  bool enableCalled = false;  // OnEnable delivered and not yet matched by OnDisable
  bool registeredWithEngine = false;
  void ApplyActivation(bool active);
};
