/*
 * Reaches a component's transform and name through its owning object, which may be null.
 */
#include "platform/Component.h"

#include "platform/GameObject.h"

Transform* Component::transform() const { return owner ? &owner->transform() : nullptr; }

const std::string& Component::Name() const {
  static const std::string none;
  return owner ? owner->name : none;
}
