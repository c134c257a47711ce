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

struct CoverAt {
  Renderer::Cover cover;
  size_t item;
};

// The row from which the covers together hide the whole width, or past the target when they
// leave a gap; first is the first item that paints it.
float HiddenFrom(std::vector<CoverAt>& covers, int widthPx, size_t& first) {
  constexpr float NONE = 1e9f;
  if (covers.empty()) return NONE;
  std::sort(covers.begin(), covers.end(), [](const CoverAt& a, const CoverAt& b) { return a.cover.x0Px < b.cover.x0Px; });
  float reached = 0.0f, row = 0.0f;
  first = covers.front().item;
  for (const CoverAt& c : covers) {
    if (c.cover.x0Px > reached) break;
    if (c.cover.x1Px <= reached) continue;
    reached = c.cover.x1Px;
    row = std::max(row, c.cover.fromRowPx);
    first = std::min(first, c.item);
  }
  return reached >= static_cast<float>(widthPx) ? row : NONE;
}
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
  // What the ground will paint over need not be filled first: on a software rasteriser the
  // background layers under it cost as much as the rows that show.
  static std::vector<CoverAt> covers;
  covers.clear();
  for (size_t i = 0; i < items.size(); ++i) {
    Renderer::Cover cover;
    if (items[i].renderer->CoverBelow(ctx, cover)) covers.push_back({cover, i});
  }
  size_t firstCover = items.size();
  const float hiddenFrom = HiddenFrom(covers, widthPx, firstCover);
  // A renderer destroyed by another's Draw is still in memory until the end of the frame, so
  // re-checking it is safe.
  for (size_t i = 0; i < items.size(); ++i) {
    ctx.hiddenFromRowPx = i < firstCover ? hiddenFrom : 1e9f;
    if (items[i].renderer->isActiveAndEnabled()) items[i].renderer->Draw(ctx);
  }
}
