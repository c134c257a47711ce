#pragma once
#include <cstdint>
#include <map>

#include "platform/EngineSystem.h"
#include "platform/Handle.h"
#include "platform/Input.h"
#include "platform/Math.h"
#include "platform/ui/PointerData.h"

class Component;
class GameObject;
class Selectable;

// The interface's engine system. Every frame, after input, it lays the canvases out and routes
// the frame's pointer events (Input::PointerEvents, mouse and touch alike; tests push them with
// Input::PushPointer before engine.Frame()) to the controls; it draws the canvases in the UI
// render pass.
//
// Routing: an event goes to the top-most raycast target under it (see UiRaycaster), then to the
// nearest component at or above it that handles that event (PointerHandler). A press and a
// release on the same control is a click. A press that moves more than the drag threshold over
// a drag handler (a scroll view) begins a drag there and cancels the click. Controls that are
// not interactable still block what is below them and swallow the click.
class UiSystem : public EngineSystem {
 public:
  static constexpr float DRAG_THRESHOLD = 10.0f;  // pixels of a 720-pixel-high window (scaled with it)

  UiSystem();
  ~UiSystem() override;

  static UiSystem* Instance();  // the running engine's; null without one

  // True when the pointer (any pointer for -1) was over an interface element that is a raycast
  // target at its last event this frame (or, for the mouse, where it rests).
  static bool IsPointerOverUi(int pointerId = -1);
  // True when a raycast target is under the window pixel.
  static bool IsScreenPointOverUi(Vector2 screenPx);
  // The object of the top-most raycast target under the window pixel; null when none.
  static GameObject* Raycast(Vector2 screenPx);
  // Drag threshold in window pixels for the current target.
  static float DragThresholdPx();

  // The selected control (a focused input field); another press deselects it.
  Selectable* Selected() const;
  void SetSelected(Selectable* selectable);

  void OnStart(const EngineOptions& options) override;
  void PreUpdate() override;
  void PostLateUpdate() override;

 private:
  struct PointerState {
    Vector2 position;
    Vector2 pressPosition;
    bool known = false;     // a position has been seen
    bool pressed = false;
    bool dragging = false;
    bool overUi = false;
    bool released = false;  // a finger that lifted: forgotten next frame
    Handle<Component> press;
    Handle<Component> drag;
    Handle<Component> hover;
  };

  void HandleEvent(const PointerEvent& e);
  void HandleWheel(Vector2 notches);
  void UpdateHover(PointerState& st, GameObject* hit, const PointerData& data);
  void ReleasePress(PointerState& st, PointerData data, const Handle<GameObject>& hit, bool allowClick);

  // Lays the canvases out unless nothing they depend on can have changed since the last time.
  void LayOut(bool always);

  static inline UiSystem* current = nullptr;
  struct LaidOut {
    bool done = false;
    uint64_t hierarchy = 0;
    int width = 0;
    int height = 0;
  } laidOut;
  std::map<int, PointerState> pointers;
  Handle<Selectable> selected;
  int passId = 0;
};
