#pragma once
#include <string>

#include "platform/Behaviour.h"
#include "platform/Handle.h"

class Car;
class GasButton;

// A driver that holds the gas and keeps the car on its wheels, through the same pedals as the
// player (it holds the GasButtons the way a finger does). On the ground it eases off when the
// nose rises too far or on steep, fast descents, and brakes a wheelie down; in the air it holds
// gas or brake to land parallel to the ground below.
class Autopilot : public Behaviour {
 public:
  static constexpr const char* TYPE_NAME = "Autopilot";
  // The command line's switch: every race's player car gets an autopilot (Car::SetMainCar).
  static inline bool enabled = false;

  enum class Pedal { NONE, GAS, BRAKE };
  // Who sits at the wheel: the balancing driver the tools and bots use, or one of two players
  // who have just picked the game up (the level tools check the difficulty curve with them).
  enum class Style {
    BALANCED,  // eases off, brakes wheelies down, lands parallel to the ground
    NEWCOMER,  // holds the gas, lets go while the nose is past newcomerLetGo; never brakes
    GAS_ONLY,  // holds the gas, whatever happens
  };
  static inline Style style = Style::BALANCED;  // for every autopilot made from now on
  // "autopilot", "newcomer" or "gas"; false for another name.
  static bool ParseStyle(const std::string& name, Style& out);

  // What the driver sees. Angles in degrees, counter-clockwise positive (nose up for a car
  // facing +x), in (-180, 180].
  struct Situation {
    bool inAir = false;
    float angle = 0.0f;            // body rotation
    float angularVelocity = 0.0f;  // degrees per second
    float groundAngle = 0.0f;      // slope of the ground below the body (0 flat, + uphill)
    float speed = 0.0f;            // m/s, signed as Car::currentSpeed
    float maxSpeed = 1.0f;         // m/s, the car's speed cap
    // Degrees the nose stands above the ground's slope, in (-180, 180].
    float Pitch() const;
  };

  // What the driver of that car sees now (the car needs its body).
  static Situation Observe(const Car& car);

  Car* car = nullptr;
  float airLookAhead = 0.35f;      // seconds of spin the air control expects
  float airTolerance = 12.0f;      // degrees off the ground's slope that need no correction
  float noseUpLimit = 32.0f;       // degrees above the slope at which the gas eases off
  float noseUpBrake = 55.0f;       // degrees above the slope at which the brake pulls the nose down
  float steepDescent = -24.0f;     // degrees: below this the gas eases off when fast
  float minHoldSeconds = 0.12f;    // a decision is kept at least this long
  float newcomerLetGo = 35.0f;     // degrees above the slope at which a newcomer lifts off the gas
  Style driver = style;

  // The pedal for a situation; pure, so the rules can be read and tested on their own.
  Pedal Decide(const Situation& s) const;
  Pedal current() const { return pedal; }

  void Update() override;
  void OnDisable() override;

 private:
  void Apply(Pedal next);
  Handle<GasButton> gasPedal;
  Handle<GasButton> brakePedal;
  Pedal pedal = Pedal::NONE;
  float heldFor = 0.0f;
  bool warnedNoPedals = false;
};
