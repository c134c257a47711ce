#include "platform/physics/TransformWatch.h"

#include "platform/Transform.h"

void TransformWatch::Capture(const Transform* t, const Transform* stopAt) {
  entries.clear();
  for (const Transform* p = t; p && p != stopAt; p = p->parent())
    entries.push_back({p, p->localPosition, p->localRotation, p->localScale});
  valid = true;
}

TransformWatch::Change TransformWatch::Check(const Transform* t, const Transform* stopAt) const {
  if (!valid) return Change::REPARENTED;
  size_t i = 0;
  Change change = Change::NONE;
  for (const Transform* p = t; p && p != stopAt; p = p->parent(), ++i) {
    if (i >= entries.size() || entries[i].t != p) return Change::REPARENTED;
    const Entry& e = entries[i];
    if (e.position != p->localPosition || e.rotation != p->localRotation || e.scale != p->localScale)
      change = Change::MOVED;
  }
  return i == entries.size() ? change : Change::REPARENTED;
}
