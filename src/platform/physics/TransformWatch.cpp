/*
 * Works out whether a transform's chain still matches its last capture. Capture stores both a full
 * list of entries and a quick stamp; CheckChain runs when the quick test cannot confirm a match,
 * and Compare then decides from the entries. The passes and the seen values kept on the transforms
 * are shared by all watches.
 */
#include "platform/physics/TransformWatch.h"

#include <algorithm>

void TransformWatch::Look(const Transform* t) {
  if (t->seenPass == currentPass) return;
  const Transform* parent = ParentOf(t);
  // A seenPass of 0 means never looked at; real passes start at 1.
  if (t->seenPass == 0 || t->seenParent != parent || t->seenPosition != t->localPosition ||
      t->seenRotation != t->localRotation || t->seenScale != t->localScale) {
    t->seenParent = parent;
    t->seenPosition = t->localPosition;
    t->seenRotation = t->localRotation;
    t->seenScale = t->localScale;
    t->changedPass = currentPass;
  }
  t->seenPass = currentPass;
  t->chainChangedPass = std::max(t->changedPass, parent ? NewestChange(parent, nullptr) : 0);
}

void TransformWatch::StampAbove(const Transform* stopAt) {
  quick.aboveStamp = quick.ownParent && quick.ownParent != stopAt ? NewestChange(quick.ownParent, stopAt) : 0;
}

void TransformWatch::Capture(const Transform* t, const Transform* stopAt) {
  Pass pass;
  entries.clear();
  for (const Transform* p = t; p && p != stopAt; p = p->parent())
    entries.push_back({p, p->localPosition, p->localRotation, p->localScale});
  // Set even for a null transform, so checking null again gives NONE and a real transform gives
  // REPARENTED.
  quick.valid = true;
  if (!t) return;
  quick.ownParent = ParentOf(t);
  quick.ownPosition = t->localPosition;
  quick.ownRotation = t->localRotation;
  quick.ownScale = t->localScale;
  StampAbove(stopAt);
}

TransformWatch::Change TransformWatch::CheckChain(const Transform* t, const Transform* stopAt) {
  if (!quick.valid) return Change::REPARENTED;
  ++fullChecks;
  Change change = Compare(t, stopAt);
  // Moved and moved back: the captured values still hold, so the next check can be cheap again.
  if (change == Change::NONE && t) StampAbove(stopAt);
  return change;
}

// A value mismatch doesn't end the walk, because a different or missing ancestor further up must
// still turn MOVED into REPARENTED.
TransformWatch::Change TransformWatch::Compare(const Transform* t, const Transform* stopAt) const {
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
