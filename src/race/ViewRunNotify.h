#pragma once
#include <string>

#include "core/BaseBehaviour.h"
#include "platform/Tween.h"

class GameObject;
class SCGetTextNotify;
class Text;

// The scrolling notice line of the race screen: a server text that runs across a strip, from
// the strip's right end to moveToPosX, over and over while the view lives. The notice is asked
// for once per process (SCGetTextNotify keeps it); a new one sent later replaces it.
class ViewRunNotify : public BaseBehaviour {
 public:
  static constexpr const char* TYPE_NAME = "ViewRunNotify";
  static constexpr float DEFAULT_MOVE_TO_POS_X = -1500.0f;  // canvas units
  static constexpr float DEFAULT_DURATION = 15.0f;          // seconds

  Text* textNotify = nullptr;
  GameObject* body = nullptr;  // the strip; its width is where the text starts

  // An empty text hides the strip. A new notice starts a new loop on top of the running move.
  void Display(const std::string& text, float moveToPosX, float duration);

 protected:
  void Start() override;
  void OnDestroying() override;
  void DeclareMessages(EventTable& messages) override;

 private:
  void OnGetTextNotify(const SCGetTextNotify& reply);

  TweenPtr move;
};
