#include "maps/MapObjectBindings.h"

MapObjectBindings& MapObjectBindings::Get() {
  static MapObjectBindings bindings;  // built on first use, so binding from static initialisers is safe
  return bindings;
}
