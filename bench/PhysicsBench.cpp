/*
 * Measures what the component layer adds to the cost of Box2D by stepping one scene built in two
 * ways. The constants and placement functions at the top feed both worlds, and the values written
 * out in only one of them have to be kept equal by hand. TimeSteps() needs no more of a world than
 * Step(), and CarX() lets the results be compared. Building a world stays outside the measured
 * time.
 */
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <time.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/WheelJoint2D.h"

// The demo world: a chain hill of a few hundred points, a wheel-joint car driving over it and a
// row of crates dropped onto it. Built once through our components and once straight on Box2D
// with the same bodies, shapes, masses and settings, then stepped STEPS times.
namespace {

// At 50 steps a second this is 20 simulated seconds.
constexpr int STEPS = 1000;
constexpr int HILL_POINTS = 400;
constexpr int CRATES = 20;
constexpr float DT = Time::FIXED_DELTA_TIME;
constexpr float CHASSIS_MASS = 80.0f, WHEEL_MASS = 10.0f, CRATE_MASS = 5.0f;
// -600 degrees a second on a 0.4 wheel is a rolling speed of about 4.2 m/s, or some 84 m in 20 s.
// That is well short of the hill's last point at x = 189.5.
constexpr float WHEEL_RADIUS = 0.4f, MOTOR_DEG = -600.0f, MOTOR_TORQUE = 400.0f;
constexpr float SPRING_HZ = 4.0f, SPRING_DAMPING = 0.7f;

float HillY(float x) { return 1.5f * std::sin(x * 0.15f) + 0.8f * std::sin(x * 0.37f); }

std::vector<Vector2> HillPoints() {
  std::vector<Vector2> p;
  for (int i = 0; i < HILL_POINTS; ++i) {
    float x = -10.0f + 0.5f * static_cast<float>(i);
    p.push_back({x, HillY(x)});
  }
  return p;
}

// HillY(0) is 0, so the chassis starts at y = 1.6 and the wheel centres at 1.1. Under the front
// wheel the hill is at about 0.46 and the tire's lowest point at 0.7, so the car starts clear of
// the ground and drops onto it.
Vector2 CarStart() { return {0.0f, HillY(0.0f) + 1.6f}; }
Vector2 WheelOffset(int i) { return {i == 0 ? -0.9f : 0.9f, -0.5f}; }
// Crates stand from x = 6 to x = 44, in the way of the car. Their centres are 2 m above the hill,
// which leaves them about 1.7 m to fall.
Vector2 CrateAt(int i) {
  float x = 6.0f + 2.0f * static_cast<float>(i);
  return {x, HillY(x) + 2.0f};
}

// Our components inside a headless engine.
struct WrapperWorld {
  WrapperWorld() : engine(EngineOptions{}) {
    physics = engine.GetSystem<PhysicsSystem>();
    GameObject* hill = GameObject::Create("Hill");
    // Points go in from left to right here; RawWorld has to reverse them itself.
    hill->AddComponent<EdgeCollider2D>()->SetPoints(HillPoints());

    GameObject* body = GameObject::Create("Body");
    body->transform().localPosition = CarStart();
    auto* chassis = body->AddComponent<Rigidbody2D>();
    chassis->SetMass(CHASSIS_MASS);
    body->AddComponent<BoxCollider2D>()->SetSize({2.4f, 0.5f});
    auto tire = PhysicsMaterial2D::Create(1.0f);
    for (int i = 0; i < 2; ++i) {
      GameObject* w = GameObject::Create("Wheel");
      w->transform().localPosition = CarStart() + WheelOffset(i);
      auto* wheel = w->AddComponent<Rigidbody2D>();
      wheel->SetMass(WHEEL_MASS);
      auto* circle = w->AddComponent<CircleCollider2D>();
      circle->SetRadius(WHEEL_RADIUS);
      circle->SetSharedMaterial(tire);
      auto* joint = body->AddComponent<WheelJoint2D>();
      joint->SetConnectedBody(wheel);
      // The anchor is in chassis coordinates and equals the offset the wheel was placed with, so
      // the joint sits on the wheel's centre. The two have to change together.
      joint->SetAnchor(WheelOffset(i));
      // The 90 degrees correspond to the vertical axis (0, 1) in RawWorld.
      joint->SetSuspension({SPRING_DAMPING, SPRING_HZ, 90.0f});
      joint->SetUseMotor(true);
      joint->SetMotor({MOTOR_DEG, MOTOR_TORQUE});
    }
    car = chassis;
    for (int i = 0; i < CRATES; ++i) {
      GameObject* c = GameObject::Create("Crate");
      c->transform().localPosition = CrateAt(i);
      c->AddComponent<Rigidbody2D>()->SetMass(CRATE_MASS);
      // No material is set here or on the chassis, so the match with RawWorld rests on the default
      // friction being the 0.4 written there.
      c->AddComponent<BoxCollider2D>()->SetSize({0.6f, 0.6f});
    }
  }
  // Drives the physics system directly instead of through engine.Frame(), so the rest of the frame
  // loop stays out of the comparison.
  void Step() {
    physics->FixedStep(DT);
    physics->PostFixedStep();
  }
  float CarX() const { return car->position().x; }

  Engine engine;
  PhysicsSystem* physics = nullptr;
  Rigidbody2D* car = nullptr;
};

// The same world written directly against Box2D.
struct RawWorld {
  RawWorld() : world(b2Vec2(0.0f, -9.81f)) {
    b2BodyDef groundDef;
    b2Body* ground = world.CreateBody(&groundDef);
    std::vector<Vector2> hill = HillPoints();
    std::vector<b2Vec2> v;
    // Chain edges collide on one side only, and the points have to run from right to left for that
    // side to face up.
    for (auto it = hill.rbegin(); it != hill.rend(); ++it) v.push_back({it->x, it->y});  // solid below
    b2ChainShape chain;
    // Ghost points that continue the end edges in a straight line, each the end point plus its
    // step from the neighbour: with ends at x = 189.5 and -10 they lie at 190 and -10.5.
    b2Vec2 before = v.front() + (v.front() - v[1]), after = v.back() + (v.back() - v[v.size() - 2]);
    chain.CreateChain(v.data(), static_cast<int>(v.size()), before, after);
    b2FixtureDef groundFixture;
    groundFixture.shape = &chain;
    groundFixture.friction = 0.4f;
    ground->CreateFixture(&groundFixture);

    car = Dynamic(CarStart(), CHASSIS_MASS);
    b2PolygonShape box;
    // SetAsBox takes half sizes, so this is the 2.4 by 0.5 chassis of WrapperWorld.
    box.SetAsBox(1.2f, 0.25f);
    Fixture(car, box, 0.4f);
    for (int i = 0; i < 2; ++i) {
      b2Body* wheel = Dynamic(CarStart() + WheelOffset(i), WHEEL_MASS);
      b2CircleShape circle;
      circle.m_radius = WHEEL_RADIUS;
      Fixture(wheel, circle, 1.0f);
      b2WheelJointDef jd;
      jd.Initialize(car, wheel, wheel->GetPosition(), b2Vec2(0, 1));
      jd.enableMotor = true;
      jd.motorSpeed = MOTOR_DEG * b2_pi / 180.0f;
      jd.maxMotorTorque = MOTOR_TORQUE;
      // Reads the masses of both bodies, so it has to come after Fixture() has set them. For 80
      // and 10 the effective mass is 800 / 90 = 8.89, which at 4 Hz gives a stiffness of about
      // 5615 and a damping of about 313.
      b2LinearStiffness(jd.stiffness, jd.damping, SPRING_HZ, SPRING_DAMPING, car, wheel);
      world.CreateJoint(&jd);
    }
    for (int i = 0; i < CRATES; ++i) {
      b2Body* crate = Dynamic(CrateAt(i), CRATE_MASS);
      b2PolygonShape s;
      s.SetAsBox(0.3f, 0.3f);
      Fixture(crate, s, 0.4f);
    }
  }
  b2Body* Dynamic(Vector2 at, float mass) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(at.x, at.y);
    def.angularDamping = 0.05f;
    b2Body* b = world.CreateBody(&def);
    // Only noted here: creating a fixture recomputes the mass from density, so Fixture() applies
    // this value afterwards.
    masses.push_back({b, mass});
    return b;
  }
  void Fixture(b2Body* b, const b2Shape& shape, float friction) {
    b2FixtureDef def;
    def.shape = &shape;
    def.density = 1.0f;
    def.friction = friction;
    b->CreateFixture(&def);
    for (auto& [body, mass] : masses) {
      if (body != b) continue;
      b2MassData md;
      b->GetMassData(&md);
      float scale = mass / md.mass;
      // Box2D gives the inertia about the body's origin. It is moved to the centre of mass, scaled
      // with the mass and moved back. A crate of 0.6 by 0.6 has mass 0.36 and inertia 0.0216;
      // scaled to 5 it gets 0.3.
      float centroidI = md.I - md.mass * b2Dot(md.center, md.center);
      md.mass = mass;
      md.I = centroidI * scale + mass * b2Dot(md.center, md.center);
      b->SetMassData(&md);
    }
  }
  void Step() { world.Step(DT, 8, 3); }
  float CarX() const { return car->GetPosition().x; }

  // Owns the bodies; car and masses only point into it.
  b2World world;
  b2Body* car = nullptr;
  std::vector<std::pair<b2Body*, float>> masses;
};

// Thread CPU seconds: a busy build machine must not make one world look slower than the other.
double ThreadSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

template <typename World>
double TimeSteps(World& w) {
  double start = ThreadSeconds();
  for (int i = 0; i < STEPS; ++i) w.Step();
  return ThreadSeconds() - start;
}

void BM_DemoWorldBox2DDirect(benchmark::State& state) {
  // A new world per iteration, so each one times the same 1000 steps from the same start.
  for (auto _ : state) {
    RawWorld w;
    state.SetIterationTime(TimeSteps(w));
    benchmark::DoNotOptimize(w.CarX());
  }
  state.counters["steps"] = STEPS;
}
BENCHMARK(BM_DemoWorldBox2DDirect)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_DemoWorldThroughWrapper(benchmark::State& state) {
  Log::SetEnabled(false);
  for (auto _ : state) {
    WrapperWorld w;
    state.SetIterationTime(TimeSteps(w));
    benchmark::DoNotOptimize(w.CarX());
  }
  Log::SetEnabled(true);
  state.counters["steps"] = STEPS;
}
BENCHMARK(BM_DemoWorldThroughWrapper)->UseManualTime()->Unit(benchmark::kMillisecond);

// Both worlds stepped in turn, so machine noise hits both alike; "ratio" is wrapper / direct and
// should stay at or under 1.1. "carX" shows the two worlds drove the same way.
void BM_DemoWorldWrapperOverDirect(benchmark::State& state) {
  Log::SetEnabled(false);
  double raw = 0, wrapped = 0, rawX = 0, wrappedX = 0;
  for (auto _ : state) {
    RawWorld r;
    WrapperWorld w;
    // The declarations run in order, so the direct world is timed to its end before the wrapper
    // starts.
    double tr = TimeSteps(r), tw = TimeSteps(w);
    raw += tr;
    wrapped += tw;
    rawX = r.CarX();
    wrappedX = w.CarX();
    // The reported time is the wrapper's alone; the direct world shows up only in the counters.
    state.SetIterationTime(tw);
  }
  Log::SetEnabled(true);
  // A ratio of the summed times, so one noisy iteration weighs less than in a mean of 30 separate
  // ratios.
  state.counters["ratio"] = wrapped / raw;
  state.counters["carXDirect"] = rawX;
  state.counters["carXWrapper"] = wrappedX;
}
BENCHMARK(BM_DemoWorldWrapperOverDirect)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
