/*
 * Finds the other side's object, or null without a collider.
 */
#include "platform/physics/Collision2D.h"

#include "platform/physics/Collider2D.h"

GameObject* Collision2D::gameObject() const { return collider ? collider->gameObject() : nullptr; }
