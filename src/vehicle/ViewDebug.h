#pragma once
#include <array>
#include <optional>
#include <string>

#include "platform/Behaviour.h"
#include "platform/Math.h"

class BaseButton;
class GameObject;
class InputField;
class Text;
struct CarUpgradeTarget;

// The race's physics tuning panel for testers: fourteen numbers that, while tuning is on,
// replace the configuration and upgrade values of the player's car at the end of every upgrade
// Load (and no fuel is burnt). Values and the switch live in the plain preference store under
// "debug_*" keys, so they survive a restart. Closing the panel reads the fields, saves and
// re-applies the car. A field that is not a number keeps its previous value and says so next to
// it; a value outside what the physics takes is clamped, with one log line.
class ViewDebug : public Behaviour {
 public:
  static constexpr const char* TYPE_NAME = "ViewDebug";
  static constexpr const char* KEY_ENABLE = "debug_enable";
  static inline ViewDebug* INSTANCE = nullptr;
  static inline bool DEBUG_ENABLE = false;

  float bodyMass = 5.0f;
  float bodyGravityScale = 1.0f;
  float centerMassY = -1.0f;
  float tireMass = 1.0f;
  float tireGravityScale = 0.2f;
  float tireAnchorY = -0.84f;
  float tireDamping = 0.1f;
  float tireFrequency = 4.0f;
  float tireFrition = 1.0f;
  float tireBounciness = 0.3f;
  float gravityY = -9.8f;
  float carMotorSpeed = 2000.0f;
  float carMaxSpeed = 8.0f;
  float carRotateForce = 10.0f;

  // One tuned value: its member, preference key, default and the range the physics takes.
  struct Value {
    const char* name;
    float ViewDebug::*field;
    const char* key;
    float defaultValue;
    float min, max;
  };
  static constexpr size_t COUNT = 14;
  static const std::array<Value, COUNT>& Values();  // in the order they are applied

  BaseButton* btnDebug = nullptr;        // shows or hides the panel
  BaseButton* btnEnableDebug = nullptr;  // tuning on or off
  Text* textEnableDebug = nullptr;
  GameObject* viewDebug = nullptr;
  std::array<InputField*, COUNT> inputs{};
  std::array<Text*, COUNT> notes{};  // what was wrong with a field's text

  // The button and the panel on the race's interface canvas (hidden unless the test panels
  // are allowed).
  static ViewDebug* Build(GameObject* canvas);

  void ToggleEnable();
  // Shows or hides the panel; hiding reads the fields, saves and re-applies the player's car.
  void TogglePanel();
  // Reads every field into its value; returns how many were not numbers (they keep theirs).
  int ReadFields();
  void Save() const;
  void Load();  // from the preference store (defaults where absent), clamped
  void WriteFields();
  // The tuned values onto a car, in the order of Values(); then no fuel is burnt.
  void ApplyTo(CarUpgradeTarget& car) const;
  // The end of every upgrade Load: applies the panel's values while tuning is on.
  static void ApplyIfEnabled(CarUpgradeTarget& car);

  // Number text in the invariant form ("-0.84", never a comma); nothing for anything else.
  static bool ParseNumber(const std::string& text, float* out);

  void Awake() override;
  void OnDestroy() override;

 private:
  void ShowEnable();
  static inline std::optional<Vector2> gravityBeforeTuning;  // the world's, before tuning changed it
  float Clamped(const Value& v, float value) const;
};
