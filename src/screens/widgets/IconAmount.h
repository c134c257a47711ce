#pragma once
#include <string>

#include "platform/Math.h"

class GameObject;
class Image;
class Text;

// An amount with its picture in front ("[coin] 2.500"): counters, prices and rewards.
struct IconAmount {
  GameObject* root = nullptr;
  Image* icon = nullptr;
  Text* text = nullptr;

  static IconAmount Create(GameObject* parent, const std::string& name, const std::string& iconSprite,
                             const std::string& value, float fontSize, Vector2 anchor, Vector2 position, Vector2 size);
  void SetText(const std::string& value) const;
};
