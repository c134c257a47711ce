#pragma once
#include <string>

#include "core/BaseBehaviour.h"

class Image;

// The fuel gauge's fill turns to its low-fuel picture below the warning level.
class FuelGaugeLook : public BaseBehaviour {
 public:
  static constexpr const char* TYPE_NAME = "FuelGaugeLook";

  Image* fill = nullptr;
  std::string spriteNormal;
  std::string spriteLow;
  float lowBelow = 0.1f;  // fill amount, 0..1

 protected:
  void LateUpdate() override;
};
