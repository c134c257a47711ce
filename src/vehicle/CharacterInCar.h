#pragma once
#include <string>

#include "platform/Behaviour.h"
#include "platform/Math.h"

class Car;
class Image;
class Text;

// The driver's name tag with the country flag, drawn in the race's world-space canvas
// (the race's space canvas) above its car and following it smoothly. It lives outside the
// car once the race has it; the car destroys it with itself.
class CharacterInCar : public Behaviour {
 public:
  static constexpr const char* TYPE_NAME = "CharacterInCar";
  static constexpr Color PLAYER_NAME_COLOR{1.0f, 0.92f, 0.016f, 1.0f};  // the toolkit's yellow
  // A bot's tag hides while its car's body is this close to the player's, metres.
  static constexpr float OVERLAP_X = 3.0f;
  static constexpr float OVERLAP_Y = 2.0f;
  // A bot's tag is left out while it would sit further than this share of the screen outside it.
  static constexpr float OFF_SCREEN_MARGIN = 0.25f;

  Image* imgFlag = nullptr;
  Text* viewTextIcon = nullptr;  // the name
  float speed = 10.0f;           // follow rate per second
  Car* car = nullptr;
  Vector3 offset;                // car body local position minus the tag's, metres (at wake-up)
  int siblingIndex = 0;          // draw order among the tags
  Vector3 followPosition;        // world metres the tag sits at

  void Init(const std::string& name, const std::string& countryCode, bool isBot, int botIndex);
  void SetSiblingIndex();

  void Awake() override;
  void FixedUpdate() override;
  void LateUpdate() override;

 private:
  Vector3 Target() const;
  bool OverlapsPlayer() const;
  static bool OnScreen(Vector3 screen);
  bool following = false;
};
