#pragma once
#include <box2d/box2d.h>

#include <vector>

// Hands a collider's shapes to its body with the collider's common fixture settings. Internal to
// the physics layer (the only place Box2D types appear).
class FixtureBuilder {
 public:
  FixtureBuilder(b2Body* target, const b2FixtureDef& base, std::vector<b2Fixture*>& out)
      : body(target), def(base), fixtures(out) {}
  void Add(const b2Shape& shape) {
    def.shape = &shape;
    fixtures.push_back(body->CreateFixture(&def));
  }
  // A shape could not be built (degenerate input); the collider logs it once.
  void Reject() { rejected = true; }
  bool AnyRejected() const { return rejected; }

 private:
  b2Body* body;
  b2FixtureDef def;
  std::vector<b2Fixture*>& fixtures;
  bool rejected = false;
};
