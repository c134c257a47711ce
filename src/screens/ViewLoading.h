#pragma once
#include <functional>
#include <vector>

#include "core/BaseBehaviour.h"

class GameObject;
class ProgressBarView;

// The splash's loading bar, with a little buggy riding along its top edge.
class ViewLoading : public BaseBehaviour {
 public:
  static constexpr const char* TAG = "ViewLoading";

  ProgressBarView* progressBarView = nullptr;

  // Decoration, set by the layout: the rider moves from riderStartX to riderEndX (canvas units
  // of its parent) with the bar, its wheels turning as it goes.
  GameObject* rider = nullptr;
  float riderStartX = 0.0f;
  float riderEndX = 0.0f;
  struct Wheel {
    GameObject* wheel = nullptr;
    float radius = 1.0f;  // canvas units
  };
  std::vector<Wheel> riderWheels;

  // Hands the callback to the progress bar.
  void Init(std::function<void()> loadingFinish);

  void LateUpdate() override;
};
