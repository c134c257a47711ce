#pragma once

class GameObject;
class HomeController;

// The home screen's interface at the 1280 x 720 reference: the top bar with the counters, the
// tab row, the tab panels in the band below it, the button row and the play buttons along the
// bottom, around the car standing on the ground in the world behind.
class HomeLayout {
 public:
  // World metres: the camera sits so that the car at x = 0 stands left of the middle and the
  // ground line (y = 0) runs 110 canvas units above the bottom edge.
  static constexpr float CAMERA_X = 2.3f;
  static constexpr float CAMERA_Y = 2.78f;
  // The tab panels' band, canvas units down from the top edge.
  static constexpr float BAND_TOP = 150.0f;
  static constexpr float BAND_HEIGHT = 280.0f;

  static void Build(GameObject* allView, HomeController& home);
};
