/*
 * Records contact reports and drives the engine by counted physics steps, so that tests can
 * compare what each side of a contact was told. A test builds bodies with the fixture's helpers,
 * attaches a log to either object, runs Steps or Seconds, and then reads the recorded kinds and
 * tags. The log keeps entries in order of arrival, which lets a test check sequence as well as
 * number.
 */
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../EngineFixture.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"

// Writes down every physics report its object receives, with the other object's tag.
class ReportLog : public Behaviour {
 public:
  struct Entry {
    std::string kind;
    std::string otherTag;
  };
  std::vector<Entry> entries;
  Collision2D lastCollisionEnter;
  std::function<void(Collider2D*)> onTriggerEnter;

  void OnTriggerEnter2D(Collider2D* other) override {
    // The tag is stored before the hook runs, because the hook may destroy the other object or
    // this log's own.
    entries.push_back({"TriggerEnter", other->gameObject()->tag});
    if (onTriggerEnter) onTriggerEnter(other);
  }
  void OnTriggerExit2D(Collider2D* other) override { entries.push_back({"TriggerExit", other->gameObject()->tag}); }
  void OnCollisionEnter2D(const Collision2D& c) override {
    entries.push_back({"CollisionEnter", c.gameObject()->tag});
    lastCollisionEnter = c;
  }
  void OnCollisionExit2D(const Collision2D& c) override { entries.push_back({"CollisionExit", c.gameObject()->tag}); }

  int Count(const std::string& kind) const {
    int n = 0;
    for (const auto& e : entries) n += e.kind == kind;
    return n;
  }
  std::vector<std::string> Kinds() const {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(e.kind);
    return out;
  }
};

// A headless engine per test with helpers to build bodies and to run whole physics steps.
class PhysicsTest : public EngineTest {
 protected:
  PhysicsSystem& Physics() { return *engine->GetSystem<PhysicsSystem>(); }

  // Runs frames until n more physics steps have happened.
  void Steps(int n) {
    // Counts on the system's step counter, not on frames, since a frame need not run exactly one
    // step.
    int target = Physics().stepCount() + n;
    while (Physics().stepCount() < target) engine->Frame();
  }
  // Adding a half rounds to the nearest step: at 0.02 s a step, 0.5 s gives 25.5, cut to 25.
  void Seconds(float s) { Steps(static_cast<int>(s / Time::FIXED_DELTA_TIME + 0.5f)); }

  GameObject* Object(const std::string& name, Vector2 position, float rotation = 0.0f, GameObject* parent = nullptr) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform().localPosition = position;
    o->transform().localRotation = rotation;
    return o;
  }
  // A static box whose top face is at y = top (unrotated).
  BoxCollider2D* Floor(float top = 0.0f, float width = 40.0f, const std::string& tag = "Land") {
    // The box is one unit high and centred on its object, so a top of 2 needs a centre at 1.5.
    GameObject* o = Object("Floor", {0, top - 0.5f});
    o->tag = tag;
    auto* box = o->AddComponent<BoxCollider2D>();
    box->SetSize({width, 1.0f});
    return box;
  }
  Rigidbody2D* Ball(Vector2 position, float radius = 0.25f, const std::string& tag = "Ball") {
    GameObject* o = Object("Ball", position);
    o->tag = tag;
    auto* rb = o->AddComponent<Rigidbody2D>();
    o->AddComponent<CircleCollider2D>()->SetRadius(radius);
    return rb;
  }
  Rigidbody2D* Crate(Vector2 position, Vector2 size = {1, 1}, float rotation = 0.0f) {
    GameObject* o = Object("Crate", position, rotation);
    auto* rb = o->AddComponent<Rigidbody2D>();
    o->AddComponent<BoxCollider2D>()->SetSize(size);
    return rb;
  }
};
