#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct EngineOptions;

// An engine subsystem (physics, drawing, audio, interface) with hooks into the frame. Systems
// register themselves with REGISTER_ENGINE_SYSTEM and every Engine makes one of each, sorted by
// order (lower first in every hook).
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void OnStart(const EngineOptions& /*options*/) {}
  virtual void PreUpdate() {}              // after input, before Start and the fixed steps
  virtual void FixedStep(float /*dt*/) {}  // after every FixedUpdate of a step (physics steps here)
  virtual void PostFixedStep() {}          // after the step: physics reports are delivered here
  virtual void PostLateUpdate() {}         // after LateUpdate, before drawing
  virtual void Render() {}                 // draws the frame
  virtual void EndFrame() {}               // after destruction and scene changes
  virtual void OnSceneUnloaded() {}

  struct Registration {
    std::string name;
    int order;
    std::function<std::unique_ptr<EngineSystem>()> factory;
  };
  static void Register(Registration registration);
  static const std::vector<Registration>& Registered();
};

#define REGISTER_ENGINE_SYSTEM(Type, order)                                                 \
  static const bool registered_##Type = [] {                                                \
    EngineSystem::Register({#Type, order, [] { return std::unique_ptr<EngineSystem>(new Type()); }}); \
    return true;                                                                            \
  }()
