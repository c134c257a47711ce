#include "platform/render/WorldPass.h"

#include <algorithm>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace {
struct DrawItem {
  int layer;
  int order;
  uint64_t sequence;
  Renderer* renderer;
};
}  // namespace

void WorldPass::Draw(SDL_Renderer* renderer, int widthPx, int heightPx) {
  Camera* camera = Camera::main();
  if (!camera || !renderer || widthPx <= 0 || heightPx <= 0) return;
  RenderContext ctx = camera->MakeContext(renderer, widthPx, heightPx);

  static std::vector<DrawItem> items;  // kept between frames to save the allocation
  items.clear();
  for (Renderer* r : Renderer::All())
    if (r->isActiveAndEnabled())
      items.push_back({Renderer::SortingLayerIndex(r->sortingLayer), r->sortingOrder, r->CreationSequence(), r});
  std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.sequence < b.sequence;
  });
  // A renderer destroyed by another's Draw is still in memory until the end of the frame, so
  // re-checking it is safe.
  for (const DrawItem& item : items)
    if (item.renderer->isActiveAndEnabled()) item.renderer->Draw(ctx);
}
