#pragma once
#include <string>

#include "core/BaseBehaviour.h"
#include "platform/Routine.h"

class Text;

// Animates a caption: "Loading." "Loading.." "Loading..." and a beat on "...", 0.2 s apart,
// while enabled. The first change comes 0.2 s after it is enabled.
class TextLoading : public BaseBehaviour {
 public:
  static constexpr const char* TAG = "TextLoading";
  static constexpr float STEP_SECONDS = 0.2f;

  std::string strText;  // the caption as it was when it woke

  // false stops the cycle (the text keeps its last value); true starts it again.
  void SetRunning(bool running);
  bool IsRunning() const { return static_cast<bool>(cycle); }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  void OnAwake() override;

 private:
  Routine Cycle();
  Text* text = nullptr;
  RoutineId cycle;
};
