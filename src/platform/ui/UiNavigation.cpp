/*
 * Moves a button focus with direction keys, clicks it with a press key and draws a ring around it.
 * Each PreUpdate drops the focus on a pointer press, reads the keys, finds the scope over the
 * middle of the screen, collects its reachable buttons and then places, clicks or moves the focus.
 * Scope and focus are kept as handles between frames and looked up again on use. Drawing is
 * separate: OnStart registers a render pass, which reads the focus through the static instance
 * pointer.
 */
#include "platform/ui/UiNavigation.h"

#include <SDL.h>

#include <cmath>
#include <limits>

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/render/RenderPass.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

REGISTER_ENGINE_SYSTEM(UiNavigation, UiNavigation::ORDER);

namespace {
Vector2 Centre(const Rect& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }

// A button without a RectTransform gives an empty rectangle, whose centre is the screen's top-left
// corner.
Rect ScreenRectOf(const Button* b) {
  const auto* rect = b->gameObject()->GetComponent<RectTransform>();
  return rect ? rect->GetScreenRect() : Rect{};
}

// Shares its index with DIRECTION_STEPS and pressedIn, so the three must keep one order. The order
// also decides which direction wins when several keys repeat in one frame.
constexpr KeyCode DIRECTION_KEYS[] = {KeyCode::UP, KeyCode::DOWN, KeyCode::LEFT, KeyCode::RIGHT};
constexpr Vector2 DIRECTION_STEPS[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};  // screen pixels, y down

// The ring's colour: the game's highlight yellow, with a dark edge so it shows on light panels.
constexpr SDL_Color RING{255, 214, 64, 255};
constexpr SDL_Color EDGE{40, 30, 10, 200};

// Top and bottom run the full width; left and right are shortened by the thickness at both ends.
// No corner is painted twice, which would show as darker spots with the translucent EDGE.
void DrawFrameRect(SDL_Renderer* renderer, SDL_FRect r, float thickness, SDL_Color c) {
  SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
  const SDL_FRect sides[4] = {{r.x, r.y, r.w, thickness},
                              {r.x, r.y + r.h - thickness, r.w, thickness},
                              {r.x, r.y + thickness, thickness, r.h - 2 * thickness},
                              {r.x + r.w - thickness, r.y + thickness, thickness, r.h - 2 * thickness}};
  SDL_RenderFillRectsF(renderer, sides, 4);
}
}  // namespace

UiNavigation::UiNavigation() { current = this; }

UiNavigation::~UiNavigation() {
  // A zero id means OnStart has not registered a pass, so there is none to remove.
  if (passId) RenderPass::Remove(passId);
  if (current == this) current = nullptr;
}

UiNavigation* UiNavigation::Instance() { return current; }

Button* UiNavigation::Focused() const { return focused.Get(); }

void UiNavigation::OnStart(const EngineOptions&) {
  current = this;
  passId = RenderPass::Add({"Focus", RenderPass::UI_ORDER + 1, [](SDL_Renderer* r, int, int) { DrawFocus(r); }});
}

int UiNavigation::PickFirst(const std::vector<Rect>& rects) {
  int best = -1;
  for (int i = 0; i < static_cast<int>(rects.size()); ++i) {
    if (best < 0) {
      best = i;
      continue;
    }
    const Vector2 c = Centre(rects[i]), b = Centre(rects[best]);
    // Centres within one pixel in height count as one row, where the larger x wins: of (100, 500)
    // and (300, 500.5) the second is picked.
    if (c.y > b.y + 1.0f || (std::fabs(c.y - b.y) <= 1.0f && c.x > b.x)) best = i;
  }
  return best;
}

int UiNavigation::PickNext(const std::vector<Rect>& rects, int from, Vector2 dir) {
  // An index outside the list comes back unchanged, so the caller must check it before indexing
  // with the result.
  if (from < 0 || from >= static_cast<int>(rects.size())) return from;
  const Vector2 origin = Centre(rects[from]);
  int best = from;
  float bestScore = std::numeric_limits<float>::max();
  for (int i = 0; i < static_cast<int>(rects.size()); ++i) {
    if (i == from) continue;
    const Vector2 d = Centre(rects[i]) - origin;
    const float along = d.x * dir.x + d.y * dir.y;
    // Drops buttons behind the origin or level with it, which leaves only positive distances for
    // the score.
    if (along <= 1.0f) continue;
    const float across = std::fabs(d.x * dir.y - d.y * dir.x);
    // Sideways distance costs double. Going right, a button 100 pixels straight ahead scores 100,
    // while one 60 ahead and 30 down scores 60 + 2 * 30 = 120 and loses. On a tie the lower index
    // stays.
    const float score = along + 2.0f * across;
    if (score < bestScore) {
      bestScore = score;
      best = i;
    }
  }
  return best;
}

NavigationScope* UiNavigation::ActiveScope() const {
  const Vector2 middle{static_cast<float>(RenderPass::TargetWidth()) * 0.5f,
                       static_cast<float>(RenderPass::TargetHeight()) * 0.5f};
  GameObject* hit = UiSystem::Raycast(middle);
  if (!hit) return nullptr;
  NavigationScope* s = hit->GetComponentInParent<NavigationScope>();
  return s && s->isActiveAndEnabled() ? s : nullptr;
}

std::vector<Button*> UiNavigation::Candidates(NavigationScope* s) const {
  std::vector<Button*> all, out;
  s->gameObject()->GetComponentsInChildren<Button>(all);
  for (Button* b : all) {
    if (!b->isActiveAndEnabled() || !b->IsInteractable()) continue;
    // Covered by something drawn over it (another panel, a mask): not reachable.
    GameObject* hit = UiSystem::Raycast(Centre(ScreenRectOf(b)));
    // The hit is often a graphic inside the button, so its owning button is compared rather than
    // the object. Only the centre is tested: a button covered just at its edges still counts.
    if (hit && hit->GetComponentInParent<Button>() == b) out.push_back(b);
  }
  return out;
}

void UiNavigation::PreUpdate() {
  for (const PointerEvent& e : Input::PointerEvents())
    if (e.type == PointerEvent::Type::DOWN) focused = nullptr;

  bool repeating[DIRECTIONS] = {};
  bool anyDown = false, anyRepeat = false;
  for (int i = 0; i < DIRECTIONS; ++i) {
    anyDown = anyDown || Input::GetKeyDown(DIRECTION_KEYS[i]);
    repeating[i] = Input::GetKeyRepeat(DIRECTION_KEYS[i]);
    anyRepeat = anyRepeat || repeating[i];
  }
  const bool press = Input::GetKeyDown(KeyCode::PAD_A) || Input::GetKeyDown(KeyCode::RETURN);
  // Finding the scope walks the whole interface: only while the keys or a pad are in use.
  if (!anyRepeat && !press && focused.Get() == nullptr) return;

  NavigationScope* now = ActiveScope();
  // A focus belongs to one scope and must not carry over when another takes charge or none is
  // left.
  if (now != scope.Get()) focused = nullptr;
  scope = now;
  // A direction key works the scope it went down in: the gas key still held from the race does
  // not walk the result dialog that opened under it.
  for (int i = 0; i < DIRECTIONS && anyDown; ++i)
    if (Input::GetKeyDown(DIRECTION_KEYS[i])) pressedIn[i] = now;
  Vector2 dir;
  // The first match ends the loop, so a frame moves the focus by one step at most; with up and
  // right both repeating it goes up.
  for (int i = 0; i < DIRECTIONS; ++i)
    if (repeating[i] && now && pressedIn[i].Get() == now) {
      dir = DIRECTION_STEPS[i];
      break;
    }
  const bool input = dir.x != 0 || dir.y != 0 || press;
  if (!now || !input) return;

  std::vector<Button*> buttons = Candidates(now);
  // Built in the same order as buttons, so an index from PickFirst or PickNext is valid in both.
  std::vector<Rect> rects;
  rects.reserve(buttons.size());
  for (Button* b : buttons) rects.push_back(ScreenRectOf(b));
  // Stays -1 also when the focused button has since been covered or disabled; the focus then
  // starts again from PickFirst.
  int at = -1;
  for (int i = 0; i < static_cast<int>(buttons.size()); ++i)
    if (buttons[i] == focused.Get()) at = i;

  if (at < 0) {
    // The first touch of a key shows where the focus is rather than acting blind.
    const int first = PickFirst(rects);
    focused = first >= 0 ? buttons[first] : nullptr;
    return;
  }
  // A press wins over a direction in the same frame. The list of raw button pointers is not used
  // again once the click's handlers have run.
  if (press) {
    focused->Click();
    return;
  }
  focused = buttons[PickNext(rects, at, dir)];
}

void UiNavigation::DrawFocus(SDL_Renderer* renderer) {
  if (!current) return;
  Button* b = current->focused.Get();
  if (!b || !b->isActiveAndEnabled()) return;
  const Rect r = ScreenRectOf(b);
  // Sizes are given for a target 720 pixels high: at 1080 the scale is 1.5 and the gap 9 pixels.
  const float scale = static_cast<float>(RenderPass::TargetHeight()) / 720.0f;
  const float gap = 6.0f * scale, ring = 4.0f * scale, edge = 2.0f * scale;
  const SDL_FRect inner{r.x - gap, r.y - gap, r.width + 2 * gap, r.height + 2 * gap};
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  // The dark frame goes first and is wider than the ring by one edge on both sides. At 720 it is 8
  // pixels thick, and the 4 yellow ones over its middle leave 2 dark pixels inside and outside.
  DrawFrameRect(renderer, {inner.x - edge, inner.y - edge, inner.w + 2 * edge, inner.h + 2 * edge}, ring + 2 * edge,
                EDGE);
  DrawFrameRect(renderer, inner, ring, RING);
}
