#pragma once
#include "platform/services/AdOverlayProvider.h"

class GameObject;

// The picture of the desktop advert overlay: a full-screen card promoting a car, a map or a mode
// of the game itself, with an "AD" badge, a countdown bar and the close button.
class AdOverlayCard {
 public:
  static constexpr const char* OBJECT_NAME = "AdOverlayCard";
  static constexpr int SORTING_ORDER = 1000;  // above every scene's canvases

  static AdOverlayProvider::ViewFactory Factory();
  // The card while an advert shows, else null.
  static GameObject* Find();
};
