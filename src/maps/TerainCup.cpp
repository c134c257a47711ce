/*
 * Runs the cup's own fuel distances through the shared Terain rule.
 */
#include "maps/TerainCup.h"

#include "maps/MapPath.h"
#include "maps/Terain.h"

float TerainCup::DistanceFuel(int i) const { return Terain::DistanceFuel(i, distanceFuel, dDistanceFuel, maxDistanceFuel); }
