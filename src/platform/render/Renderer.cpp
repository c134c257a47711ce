/*
 * Tracks the live renderers in creation order and turns sorting layer names into drawing
 * positions.
 */
#include "platform/render/Renderer.h"

#include <algorithm>

namespace {
std::vector<Renderer*>& Registry() {
  // A function-local static exists before the first renderer registers, whatever the order of
  // static initialisation.
  static std::vector<Renderer*> renderers;
  return renderers;
}
uint64_t nextSequence = 0;
}  // namespace

Renderer::Renderer() : sequence(nextSequence++) { Registry().push_back(this); }

Renderer::~Renderer() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

int Renderer::SortingLayerIndex(const std::string& layer) {
  if (layer == LAYER_DEFAULT) return 1;
  if (layer == LAYER_BACKGROUND) return 0;
  if (layer == LAYER_FOREGROUND) return 2;
  if (layer == LAYER_UI) return 3;
  return 1;
}

const std::vector<Renderer*>& Renderer::All() { return Registry(); }
