/*
 * Lays out and draws the canvases and turns pointer events into calls on the controls. PreUpdate
 * forgets lifted fingers, refreshes the layout if needed and passes the frame's events to
 * HandleEvent, which keeps one PointerState per pointer id; then it handles a resting mouse and
 * the wheel. PostLateUpdate lays everything out again for drawing. A handler may destroy or
 * disable controls, so components are held as handles and looked up again before callbacks.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/render/RenderPass.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/FontCache.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiRaycaster.h"

namespace {
// This pointer keeps its state after a release, since a mouse stays where it is; other ids are
// treated as fingers and forgotten.
constexpr int MOUSE_ID = 0;

// The component as a handler, when it is alive, active and enabled.
PointerHandler* AsHandler(const Handle<Component>& h) {
  Component* c = h.Get();
  if (!c) return nullptr;
  // A component that is no Behaviour has no enabled state to test and passes.
  if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->isActiveAndEnabled()) return nullptr;
  return dynamic_cast<PointerHandler*>(c);
}

bool Can(PointerHandler* h, unsigned caps) { return h && (h->PointerCapabilities() & caps) != 0; }

// The nearest live handler of any of caps at or above the object, up to its canvas.
Component* FindHandler(GameObject* from, unsigned caps) {
  for (GameObject* o = from; o; o = o->parent()) {
    for (const auto& c : o->components()) {
      if (c->IsDestroyed()) continue;
      auto* h = dynamic_cast<PointerHandler*>(c.get());
      if (!h) continue;
      if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->isActiveAndEnabled()) continue;
      // One matching capability is enough, so a caller that asks for several must still check the
      // one it is about to use.
      if (h->PointerCapabilities() & caps) return c.get();
    }
    // Tested after the object's own components, so a handler on the root canvas itself is still
    // found.
    if (auto* canvas = o->GetComponent<Canvas>(); canvas && canvas->IsRootCanvas()) break;
  }
  return nullptr;
}
}  // namespace

REGISTER_ENGINE_SYSTEM(UiSystem, 500);

UiSystem::UiSystem() { current = this; }

UiSystem::~UiSystem() {
  if (passId) RenderPass::Remove(passId);
  FontCache::Clear();
  if (current == this) current = nullptr;
}

UiSystem* UiSystem::Instance() { return current; }

void UiSystem::OnStart(const EngineOptions&) {
  current = this;
  passId = RenderPass::Add({"UI", RenderPass::UI_ORDER, [](SDL_Renderer* r, int w, int h) { CanvasRenderer::DrawAll(r, w, h); }});
}

float UiSystem::DragThresholdPx() {
  // At a height of 1440 the threshold is 20 pixels; at 240 the lower limit of 0.5 holds it at 5
  // rather than 3.3.
  return DRAG_THRESHOLD * std::max(0.5f, static_cast<float>(RenderPass::TargetHeight()) / 720.0f);
}

bool UiSystem::IsPointerOverUi(int pointerId) {
  if (!current) return false;
  for (const auto& [id, st] : current->pointers)
    if ((pointerId < 0 || id == pointerId) && st.overUi) return true;
  return false;
}

bool UiSystem::IsScreenPointOverUi(Vector2 screenPx) { return static_cast<bool>(UiRaycaster::Raycast(screenPx)); }

GameObject* UiSystem::Raycast(Vector2 screenPx) { return UiRaycaster::Raycast(screenPx).object; }

Selectable* UiSystem::Selected() const { return selected.Get(); }

// The new selection is stored before OnDeselect runs, so that call already sees it, and is read
// again afterwards in case the callback destroyed it.
void UiSystem::SetSelected(Selectable* selectable) {
  Selectable* old = selected.Get();
  if (old == selectable) return;
  selected = selectable;
  if (old && old->isActiveAndEnabled()) old->OnDeselect();
  if (Selectable* now = selected.Get()) now->OnSelect();
}

void UiSystem::PreUpdate() {
  // Done at the start of the next frame rather than on release, so IsPointerOverUi still answers
  // for a lifted finger during the rest of its last frame.
  std::erase_if(pointers, [](const auto& entry) { return entry.second.released; });
  LayOut(false);
  // A copy: a handler may push events, which then belong to the next frame.
  std::vector<PointerEvent> events = Input::PointerEvents();
  bool mouseMoved = false;
  for (const PointerEvent& e : events) {
    HandleEvent(e);
    if (e.pointerId == MOUSE_ID) mouseMoved = true;
  }
  // The interface can move under a resting mouse.
  if (!mouseMoved) {
    if (auto it = pointers.find(MOUSE_ID); it != pointers.end() && it->second.known) {
      PointerState& st = it->second;
      GameObject* hit = UiRaycaster::Raycast(st.position).object;
      st.overUi = hit != nullptr;
      // The pointer has not moved, so the delta is zero; the press position and drag flag come
      // from the stored state.
      PointerData data{MOUSE_ID, st.position, {0, 0}, st.pressPosition, st.dragging};
      UpdateHover(st, hit, data);
    }
  }
  Vector2 wheel = Input::WheelDelta();
  if (wheel.x != 0.0f || wheel.y != 0.0f) HandleWheel(wheel);
}

// Forced, because the updates that have just run can move or resize elements without the tree or
// the window changing.
void UiSystem::PostLateUpdate() { LayOut(true); }

void UiSystem::LayOut(bool always) {
  // Between the end of one frame's updates and the next frame's input only drawing, destruction
  // and scene changes run: with the same tree and window the last layout still holds, and the
  // raycaster and RectTransform's own queries place what they read anyway.
  const LaidOut now{true, GameObject::HierarchyVersion(), RenderPass::TargetWidth(), RenderPass::TargetHeight()};
  if (!always && laidOut.done && now.hierarchy == laidOut.hierarchy && now.width == laidOut.width &&
      now.height == laidOut.height)
    return;
  CanvasRenderer::LayoutAll();
  laidOut = now;
  laidOut.hierarchy = GameObject::HierarchyVersion();  // in case laying out switched something
}

// Moving between parts of one control finds the same handler and sends nothing. On a change the
// new hover is stored first, then the old control gets its exit before the new one gets its enter;
// the new one is looked up after the exit, which may have disabled it.
void UiSystem::UpdateHover(PointerState& st, GameObject* hit, const PointerData& data) {
  Component* next = FindHandler(hit, PointerHandler::POINTER_ENTER | PointerHandler::POINTER_EXIT);
  if (next == st.hover.Get()) return;
  Handle<Component> old = st.hover;
  st.hover = next;
  if (PointerHandler* h = AsHandler(old); Can(h, PointerHandler::POINTER_EXIT)) h->OnPointerExit(data);
  if (PointerHandler* h = AsHandler(st.hover); Can(h, PointerHandler::POINTER_ENTER)) h->OnPointerEnter(data);
}

// Ends a press in the order up, click, end of drag. The state is copied and cleared before the
// first callback, so a handler finds the pointer already let go. An empty press handle, left when
// a drag took the pointer over, gives neither up nor click.
void UiSystem::ReleasePress(PointerState& st, PointerData data, const Handle<GameObject>& hit, bool allowClick) {
  data.pressPosition = st.pressPosition;
  data.dragging = st.dragging;
  Handle<Component> press = st.press, drag = st.drag;
  bool wasDragging = st.dragging;
  st.pressed = false;
  st.dragging = false;
  st.press.Reset();
  st.drag.Reset();
  if (PointerHandler* p = AsHandler(press)) {
    if (Can(p, PointerHandler::POINTER_UP)) p->OnPointerUp(data);
    // A click when the release lands on the control that took the press.
    if (allowClick && press.Get() && FindHandler(hit.Get(), PointerHandler::POINTER_CLICK) == press.Get())
      if (PointerHandler* again = AsHandler(press); Can(again, PointerHandler::POINTER_CLICK)) again->OnPointerClick(data);
  }
  // Kept outside the press block, because the drag must end even when its press was let go
  // earlier.
  if (wasDragging)
    if (PointerHandler* d = AsHandler(drag)) d->OnEndDrag(data);
}

void UiSystem::HandleEvent(const PointerEvent& e) {
  // The first event of an id creates its state here, with no known position.
  PointerState& st = pointers[e.pointerId];
  if (st.released) st = PointerState{};  // the same finger id came back this frame
  PointerData data;
  data.pointerId = e.pointerId;
  data.position = e.position;
  // Must be read before the stored position is overwritten below. A pointer's first event has
  // nothing to compare with and gets zero instead of a jump from the origin.
  data.delta = st.known ? e.position - st.position : Vector2{0, 0};
  data.pressPosition = st.pressPosition;
  data.dragging = st.dragging;
  st.position = e.position;
  st.known = true;

  switch (e.type) {
    case PointerEvent::Type::DOWN: {
      // A press without a release before it (a lost event) ends first, without a click.
      if (st.pressed) ReleasePress(st, data, Handle<GameObject>(), false);
      st.pressPosition = e.position;
      data.pressPosition = e.position;
      data.delta = {0, 0};
      data.dragging = false;
      // Held as a handle because UpdateHover runs callbacks that may destroy the object before it
      // is used again.
      Handle<GameObject> hit = UiRaycaster::Raycast(e.position).object;
      st.overUi = static_cast<bool>(hit);
      UpdateHover(st, hit.Get(), data);
      // Press and drag are looked up separately and may be different objects: on a button inside a
      // scroll view the button takes the press and the view the drag.
      Component* press = FindHandler(hit.Get(), PointerHandler::POINTER_DOWN | PointerHandler::POINTER_CLICK);
      Component* drag = FindHandler(hit.Get(), PointerHandler::POINTER_DRAG);
      st.press = press;
      st.drag = drag;
      st.pressed = true;
      st.dragging = false;
      Handle<Component> pressHandle = st.press, dragHandle = st.drag;
      // Runs before OnPointerDown, so a control that selects itself there is not deselected again
      // by the same press.
      if (Selectable* sel = selected.Get(); sel && static_cast<Component*>(sel) != pressHandle.Get()) SetSelected(nullptr);
      if (PointerHandler* p = AsHandler(pressHandle); Can(p, PointerHandler::POINTER_DOWN)) p->OnPointerDown(data);
      if (PointerHandler* d = AsHandler(dragHandle)) d->OnInitializePotentialDrag(data);
      break;
    }
    case PointerEvent::Type::MOVE: {
      Handle<GameObject> hit = UiRaycaster::Raycast(e.position).object;
      st.overUi = static_cast<bool>(hit);
      UpdateHover(st, hit.Get(), data);
      if (!st.pressed) break;
      PointerHandler* d = AsHandler(st.drag);
      if (d && !st.dragging) {
        // Measured from where the press began, not from the last event, so slow movement adds up:
        // ten moves of one pixel in a line reach a threshold of 10.
        float moved = (e.position - st.pressPosition).Magnitude();
        if (d->DragWithoutThreshold() || moved >= DragThresholdPx()) {
          st.dragging = true;
          data.dragging = true;
          // The drag takes the pointer: the press under it is let go without a click.
          Handle<Component> press = st.press;
          // A control that takes both the press and the drag keeps its press, and gets its
          // OnPointerUp on release.
          if (press.Get() && press.Get() != st.drag.Get()) {
            st.press.Reset();
            if (PointerHandler* p = AsHandler(press); Can(p, PointerHandler::POINTER_UP)) p->OnPointerUp(data);
          }
          if (PointerHandler* again = AsHandler(st.drag)) again->OnBeginDrag(data);
        }
      }
      // Also reached by the move that began the drag, so OnBeginDrag is followed at once by an
      // OnDrag with that move's delta.
      if (st.dragging)
        if (PointerHandler* again = AsHandler(st.drag)) {
          data.dragging = true;
          again->OnDrag(data);
        }
      break;
    }
    case PointerEvent::Type::UP: {
      Handle<GameObject> hit = UiRaycaster::Raycast(e.position).object;
      st.overUi = static_cast<bool>(hit);
      // The release comes before the hover change, so a control gets its up and click before any
      // exit.
      if (st.pressed) ReleasePress(st, data, hit, true);
      if (e.pointerId != MOUSE_ID) {
        // A lifted finger leaves whatever it was over.
        Handle<Component> old = st.hover;
        st.hover.Reset();
        if (PointerHandler* h = AsHandler(old); Can(h, PointerHandler::POINTER_EXIT)) h->OnPointerExit(data);
        // The entry stays in the map until the next PreUpdate; if the same id goes down sooner,
        // the check at the top of this method starts it afresh.
        st.released = true;
      } else {
        UpdateHover(st, hit.Get(), data);
      }
      break;
    }
  }
}

void UiSystem::HandleWheel(Vector2 notches) {
  auto it = pointers.find(MOUSE_ID);
  // Before the mouse has sent an event there is no stored position, so the input system's own is
  // used.
  Vector2 at = it != pointers.end() && it->second.known ? it->second.position : Input::PointerPosition();
  // The search goes upwards from the hit, so the wheel over a button inside a scroll view still
  // scrolls the view.
  Component* target = FindHandler(UiRaycaster::Raycast(at).object, PointerHandler::POINTER_SCROLL);
  if (PointerHandler* h = AsHandler(target)) h->OnScroll(notches);
}
