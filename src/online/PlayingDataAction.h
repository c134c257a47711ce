#pragma once
#include <string>
#include <string_view>

#include "platform/Json.h"

// One booster use inside a recorded run, on the race clock.
class PlayingDataAction {
 public:
  static constexpr int TYPE_BOOSTER_SPEED = 0;
  static constexpr int TYPE_BOOSTER_JUMP = 1;

  int type = TYPE_BOOSTER_SPEED;
  float timeStart = 0.0f;  // seconds
  float timeEnd = 0.0f;    // seconds
  bool run = false;        // already replayed; never written

  PlayingDataAction() = default;
  PlayingDataAction(int type_, float timeStart_, float timeEnd_) : type(type_), timeStart(timeStart_), timeEnd(timeEnd_) {}

  // "type;start;end" with the times in whole tenths of a second.
  std::string Endcode() const;
  // Returns false and leaves the action unchanged when the text is not a packed action.
  bool Decode(std::string_view data);
};

JSON_VISITOR(PlayingDataAction) {
  visit("ty", self.type);
  visit("ts", self.timeStart);
  visit("te", self.timeEnd);
}
