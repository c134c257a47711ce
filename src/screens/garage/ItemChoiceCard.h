#pragma once
#include <string>

#include "core/BaseBehaviour.h"
#include "platform/Math.h"

class BaseButton;
class GameObject;
class Image;

// What a paint card and a driver card of the garage share: a light card with the picture of the
// choice, a frame while it is the one shown, a tick on the one in use, and the card as a button.
class ItemChoiceCard : public BaseBehaviour {
 public:
  Image* icon = nullptr;
  GameObject* tick = nullptr;
  BaseButton* btnSelect = nullptr;
  GameObject* select = nullptr;

 protected:
  struct Look {
    Vector2 size;
    Vector2 iconOffset;
    Vector2 iconInset;  // the card's size minus the picture's
    float tickInset = 18.0f;
    float tickSize = 52.0f;
  };
  struct Parts {
    GameObject* root = nullptr;
    Image* icon = nullptr;
    GameObject* tick = nullptr;
    BaseButton* button = nullptr;
    GameObject* select = nullptr;
  };
  // The card's frame, picture and tick under a new inactive card named name, which becomes a
  // button; the caller adds its own parts and its component, attaches these, then activates it.
  static Parts BuildCard(GameObject* parent, const std::string& name, const Look& look);
  void Attach(const Parts& parts);
  void MarkChoice(bool chosen, bool inUse);
};
