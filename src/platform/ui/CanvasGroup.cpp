/*
 * Combines group settings by walking from an object to its ancestors. Alpha multiplies along the
 * whole walk, while the two switches stop at the first group that says no.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/GameObject.h"

namespace {
// Walks the enabled groups from the object up; visit returns false to stop.
template <typename F>
void ForEachGroup(const GameObject* object, F&& visit) {
  for (const GameObject* o = object; o; o = o->parent()) {
    for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      // The group is visited before its ignoreParentGroups is read, so its own settings still
      // count.
      if (!visit(*g) || g->ignoreParentGroups) return;
    }
  }
}
}  // namespace

float CanvasGroup::AlphaFor(const GameObject* object) {
  float a = 1.0f;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    a *= g.alpha;
    return true;
  });
  return a;
}

bool CanvasGroup::InteractableFor(const GameObject* object) {
  bool ok = true;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    ok = g.interactable;
    return ok;
  });
  return ok;
}

bool CanvasGroup::BlocksRaycastsFor(const GameObject* object) {
  bool ok = true;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    ok = g.blocksRaycasts;
    return ok;
  });
  return ok;
}
