/*
 * OnEnable restarts the wave, and Update turns the unscaled time since then into the group's alpha
 * and, optionally, the object's scale.
 */
#include "race/HudBlink.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Time.h"
#include "platform/ui/CanvasGroup.h"

void HudBlink::OnAwake() {
  group = GetComponent<CanvasGroup>();
  if (!group) group = gameObject()->AddComponent<CanvasGroup>();
}

void HudBlink::OnEnable() { startTime = Time::unscaledTime; }

void HudBlink::Update() {
  if (period <= 0.0f) return;
  const double phase = std::fmod(Time::unscaledTime - startTime, static_cast<double>(period)) / period;
  // 1 at the start of each period, down to 0 half way, back to 1.
  const float wave = 0.5f + 0.5f * std::cos(static_cast<float>(phase) * 2.0f * Mathf::PI);
  if (group) group->alpha = minAlpha + (1.0f - minAlpha) * wave;
  if (pulseScale != 1.0f) {
    // Size runs against alpha: with pulseScale 1.1 the scale is 1 at full alpha and 1.1 at the
    // dimmest point.
    const float s = 1.0f + (pulseScale - 1.0f) * (1.0f - wave);
    transform()->localScale = {s, s, 1.0f};
  }
}
