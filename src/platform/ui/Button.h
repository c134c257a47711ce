#pragma once
#include "platform/ui/CallbackList.h"
#include "platform/ui/Selectable.h"

// A control pressed with the mouse or a finger. A click is a press and a release on the button
// without a drag in between (a drag in a scroll view scrolls instead). The callbacks fire only
// while the button is interactable; a release always follows a press that was reported.
class Button : public Selectable {
 public:
  CallbackList<> onClick;
  CallbackList<> onPointerDown;
  CallbackList<> onPointerUp;
  CallbackList<> onPointerEnter;
  CallbackList<> onPointerExit;

  // Clicks it from code (when interactable), as a player would.
  void Click();

  unsigned PointerCapabilities() const override;
  void OnPointerDown(const PointerData& data) override;
  void OnPointerUp(const PointerData& data) override;
  void OnPointerClick(const PointerData& data) override;
  void OnPointerEnter(const PointerData& data) override;
  void OnPointerExit(const PointerData& data) override;
  void OnDisable() override;

 private:
  int reportedDowns = 0;   // presses reported and not yet released
  int reportedEnters = 0;  // enters reported and not yet left
};
