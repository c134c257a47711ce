/*
 * Shows averaged frame figures in a small panel. Init builds a persistent root with a canvas, a
 * panel and a label, and puts the updating behaviour on the root, so hiding the panel does not
 * deactivate the behaviour's own object. Each Update adds the latest FrameStats to running sums;
 * when the refresh time is reached, the averages go through Describe into the label and the sums
 * start over.
 */
#include "platform/debug/DebugOverlay.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "platform/debug/FrameStats.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

constexpr float REFRESH_SECONDS = 0.25f;  // figures are averaged over this much real time

class DebugOverlayView : public Behaviour {
 public:
  Handle<GameObject> panel;
  Handle<Text> text;
  float elapsed = 0.0f;
  // This and the figures below are sums since the last refresh, not the values of one frame.
  int frames = 0;
  double frameMs = 0.0, physicsMs = 0.0;
  int steps = 0, draws = 0;

  void Update() override {
    if (Input::GetKeyDown(KeyCode::F3) && panel) panel->SetActive(!panel->activeSelf());
    elapsed += Time::unscaledDeltaTime;
    ++frames;
    frameMs += FrameStats::frameMs;
    physicsMs += FrameStats::physicsMs;
    steps += FrameStats::physicsSteps;
    draws += FrameStats::drawCalls;
    // The sums are also reset while the panel is hidden, so a reopened panel never averages over
    // the hidden time. It shows its old text until the next refresh.
    if (elapsed < REFRESH_SECONDS) return;
    if (panel && panel->activeSelf() && text) {
      const double n = frames;
      // The frame count is at least 1 here. With 15 frames in 0.25 s the rate is 60; adding 0.5
      // rounds the counts, so 25 steps over 15 frames (1.67) show as 2 and 20 steps (1.33) as 1.
      text->text = DebugOverlay::Describe(frameMs / n, n / elapsed, physicsMs / n, static_cast<int>(steps / n + 0.5),
                                          static_cast<int>(draws / n + 0.5), DebugOverlay::ResidentMegabytes());
    }
    elapsed = 0.0f;
    frames = steps = draws = 0;
    frameMs = physicsMs = 0.0;
  }
};

Handle<DebugOverlayView>& Current() {
  static Handle<DebugOverlayView> view;
  return view;
}

}  // namespace

void DebugOverlay::Init() {
  // Repeated calls leave an existing overlay alone, and without an engine nothing is created.
  if (Current() || !Engine::Instance()) return;
  GameObject* root = GameObject::Create(OBJECT_NAME);
  GameObject::DontDestroyOnLoad(root);
  Canvas* canvas = root->AddComponent<Canvas>();
  canvas->sortingOrder = SORTING_ORDER;
  GameObject* panel = GameObject::Create("Panel", root);
  RectTransform* rt = RectTransform::Of(panel);
  // Anchors and pivot share the top-left corner, so the position below is an inset of 8 to the
  // right and 8 down.
  rt->anchorMin = rt->anchorMax = {0.0f, 1.0f};
  rt->pivot = {0.0f, 1.0f};
  rt->sizeDelta = {360, 150};
  rt->SetAnchoredPosition({8, -8});
  Image* back = panel->AddComponent<Image>();
  back->color = Color{0.05f, 0.05f, 0.08f, 0.72f};
  back->raycastTarget = false;
  GameObject* label = GameObject::Create("Text", panel);
  RectTransform* lrt = RectTransform::Of(label);
  lrt->Stretch();
  lrt->SetOffsetMin({10, 6});
  lrt->SetOffsetMax({-10, -6});
  Text* text = label->AddComponent<Text>();
  text->fontSize = 20;
  text->alignment = TextAnchor::UPPER_LEFT;
  text->color = Color{0.85f, 1.0f, 0.85f, 1.0f};
  text->raycastTarget = false;
  // Zeros stand in until the first refresh with the panel shown; only the memory figure is real.
  text->text = Describe(0, 0, 0, 0, 0, ResidentMegabytes());
  panel->SetActive(false);
  DebugOverlayView* view = root->AddComponent<DebugOverlayView>();
  view->panel = panel;
  view->text = text;
  Current() = view;
}

bool DebugOverlay::IsVisible() {
  DebugOverlayView* view = Current().Get();
  return view && view->panel && view->panel->activeSelf();
}

void DebugOverlay::SetVisible(bool visible) {
  DebugOverlayView* view = Current().Get();
  if (view && view->panel) view->panel->SetActive(visible);
}

std::string DebugOverlay::Describe(double frameMs, double fps, double physicsMs, int physicsSteps, int drawCalls,
                                   double residentMb) {
  char buffer[256];
  std::snprintf(buffer, sizeof(buffer),
                "Frame    %.2f ms\nFPS      %.1f\nPhysics  %.2f ms (%d steps)\nDraws    %d\nMemory   %.1f MB", frameMs,
                fps, physicsMs, physicsSteps, drawCalls, residentMb);
  return buffer;
}

double DebugOverlay::ResidentMegabytes() {
  // The first two fields are the total and the resident size, both in pages. With 4096-byte pages,
  // 25600 resident pages make 100 MB.
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  if (!(statm >> pages >> resident)) return 0.0;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}
