#pragma once
#include "platform/Math.h"

class GameObject;

// A car as flat interface pictures: its body and its wheels where the car's template puts
// them, scaled to fit box (canvas units) and centred in holder. Nothing of the car's physics is
// built, so it can live anywhere, even on an overlay that outlives the scenes.
namespace CarArt {
// Replaces holder's children with the pictures of car carId in its factory paint.
void Build(GameObject* holder, int carId, Vector2 box);
}  // namespace CarArt
