#pragma once
#include "platform/Behaviour.h"
#include "platform/Routine.h"
#include "vehicle/Autopilot.h"

class Text;

// A one-line tip for new players in the first levels: the first time in a race that the car
// rears up on its back wheels under full gas, it says to ease off. A profile sees it at most
// MAX_SHOWS times, and a race at most once.
class NewcomerHint : public Behaviour {
 public:
  static constexpr const char* TYPE_NAME = "NewcomerHint";
  static constexpr const char* TEXT = "Ease off the gas to keep the front down";
  static constexpr const char* PREF_KEY = "pref_hint_ease_off_gas";  // times shown, plain store
  static constexpr int MAX_SHOWS = 3;
  static constexpr int LAST_CUP_LEVEL = 5;    // cup levels 1..5 and the first adventure map
  static constexpr float PITCH_BACK = 35.0f;  // degrees above the ground's slope
  static constexpr float SHOW_SECONDS = 2.5f;

  Text* text = nullptr;

  // Whether the current race is one a newcomer meets first.
  static bool IsNewcomerRace();
  // A car on its back wheels under gas, nose high above the ground's slope.
  static bool Rearing(const Autopilot::Situation& seen, float pedal);
  // Counts one showing against the profile's allowance; false once it is used up.
  static bool TakeAllowance();

  void Update() override;

 private:
  Routine Show();
  bool shownThisRace = false;
  bool wasPlaying = false;
};
