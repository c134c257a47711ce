#pragma once
#include <string>

#include "core/BaseBehaviour.h"
#include "platform/Tween.h"

class GameObject;
class Text;

// The scrolling notice line of the race screen: a server text that runs across a strip, from
// the strip's right end to moveToPosX, over and over while the view lives.
class ViewRunNotify : public BaseBehaviour {
 public:
  static constexpr const char* TYPE_NAME = "ViewRunNotify";
  static constexpr float DEFAULT_MOVE_TO_POS_X = -1500.0f;  // canvas units
  static constexpr float DEFAULT_DURATION = 15.0f;          // seconds

  Text* textNotify = nullptr;
  GameObject* body = nullptr;  // the strip; its width is where the text starts

  // The notice the server sent last in this process; empty until one arrives.
  static inline std::string heldText;
  static inline float heldMoveToPosX = DEFAULT_MOVE_TO_POS_X;
  static inline float heldDuration = DEFAULT_DURATION;

  // An empty text hides the strip. A new notice starts a new loop on top of the running move.
  void Display(const std::string& text, float moveToPosX, float duration);

 protected:
  void Start() override;
  void OnDestroying() override;

 private:
  TweenPtr move;
};
