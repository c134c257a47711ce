#pragma once
#include <string>
#include <vector>

#include "core/BaseBehaviour.h"

class GameObject;
class Text;

// A text with an icon that stands after it: the icon's x follows the text's length.
class ViewTextIcon : public BaseBehaviour {
 public:
  static constexpr const char* TYPE_NAME = "ViewTextIcon";

  Text* text = nullptr;
  GameObject* icon = nullptr;
  std::vector<float> iconPosXs{40, 60, 80, 100, 120, 140, 160, 180};

  void SetText(const std::string& str);
};
