#pragma once
#include <vector>

#include "platform/Behaviour.h"
#include "platform/EngineSystem.h"
#include "platform/Handle.h"
#include "platform/Math.h"

class Button;

// Marks a panel (a dialog) whose buttons the D-pad or the arrow keys move through and A or
// Return presses, while it is the top-most thing on screen.
class NavigationScope : public Behaviour {};

// Button focus without a pointer. The scope in charge is the one over the centre of the screen
// (a dialog's backdrop covers it; the race's heads-up display does not, so the pedals' keys never
// move a focus there). The first direction or press shows the focus on the scope's main button;
// a direction then moves to the nearest button that way, a press clicks the focused one. Only
// buttons that are interactable and not covered count. The focus is drawn as a ring over the
// interface and dropped when a pointer goes down or the scope goes away.
class UiNavigation : public EngineSystem {
 public:
  static constexpr int ORDER = 510;  // right after the interface has routed the pointers

  UiNavigation();
  ~UiNavigation() override;
  static UiNavigation* Instance();

  Button* Focused() const;
  void OnStart(const EngineOptions& options) override;
  void PreUpdate() override;

  // Index of the rectangle nearest to rects[from] in direction dir (screen pixels, y down), or
  // from when none lies that way. Straight ahead beats off to the side.
  static int PickNext(const std::vector<Rect>& rects, int from, Vector2 dir);
  // Index of the button a focus starts on: the lowest, then the rightmost (a dialog's row ends
  // with its main choice: RESUME, NEXT).
  static int PickFirst(const std::vector<Rect>& rects);

 private:
  NavigationScope* ActiveScope() const;
  std::vector<Button*> Candidates(NavigationScope* scope) const;
  static void DrawFocus(struct SDL_Renderer* renderer);

  static inline UiNavigation* current = nullptr;
  Handle<NavigationScope> scope;
  Handle<Button> focused;
  // The scope in charge when each direction key (up, down, left, right) last went down.
  static constexpr int DIRECTIONS = 4;
  Handle<NavigationScope> pressedIn[DIRECTIONS];
  int passId = 0;
};
