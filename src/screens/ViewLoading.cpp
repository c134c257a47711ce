/*
 * Passes the finish callback to the progress bar and, in every late update, derives the rider's
 * place, its rocking and its wheel angles from the bar's fill.
 */
#include "screens/ViewLoading.h"

#include <cmath>
#include <utility>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Time.h"
#include "platform/ui/RectTransform.h"
#include "screens/widgets/ProgressBarView.h"

void ViewLoading::Init(std::function<void()> loadingFinish) {
  if (progressBarView) progressBarView->Init(std::move(loadingFinish));
}

void ViewLoading::LateUpdate() {
  if (!rider || !progressBarView) return;
  float fill = progressBarView->Fill();
  // Linear between the ends: from 100 to 500, a fill of 0.25 gives 200.
  float x = riderStartX + (riderEndX - riderStartX) * fill;
  RectTransform* rt = RectTransform::Of(rider);
  Vector2 at = rt->AnchoredPosition();
  rt->SetAnchoredPosition({x, at.y});
  // A gentle rock, as if the track were bumpy.
  rider->transform().localRotation = 2.5f * std::sin(static_cast<float>(Time::time) * 9.0f) * (fill < 1.0f ? 1.0f : 0.0f);
  float travelled = x - riderStartX;
  // Rolling without slipping: a travel equal to the radius turns the wheel by -57.3 degrees.
  for (const Wheel& w : riderWheels)
    if (w.wheel) w.wheel->transform().localRotation = -travelled / w.radius * Mathf::RAD2DEG;
}
