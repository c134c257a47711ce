/*
 * Rewrites a Text's caption from a repeating routine, which the enable and disable hooks start and
 * stop through SetRunning().
 */
#include "screens/TextLoading.h"

#include "platform/GameObject.h"
#include "platform/ui/Text.h"

void TextLoading::OnAwake() {
  text = GetComponent<Text>();
  if (text) strText = text->text;
}

void TextLoading::OnEnable() { SetRunning(true); }

void TextLoading::OnDisable() { SetRunning(false); }

void TextLoading::SetRunning(bool running) {
  if (!running) {
    if (cycle) StopRoutine(cycle);
    cycle = {};
    return;
  }
  // The handle shows that a cycle is already running, so repeated calls don't leave two routines
  // writing the text.
  if (cycle || !isActiveAndEnabled()) return;
  cycle = StartRoutine(Cycle());
}

Routine TextLoading::Cycle() {
  while (true) {
    for (int dots = 1; dots <= 4; ++dots) {
      co_await WaitForSeconds(STEP_SECONDS);
      // The fourth beat holds "...".
      if (dots <= 3 && text) text->text = strText + std::string(dots, '.');
    }
  }
}
