/*
 * Holds the ordered list of draw passes and the listeners told when a renderer is about to go.
 * DrawAll publishes the target size in drawingWidth and drawingHeight while it runs, and
 * TargetWidth and TargetHeight read those before falling back to the engine. The lists and sizes
 * are plain shared state without locks, so callers must stay on one thread.
 */
#include "platform/render/RenderPass.h"

#include <SDL.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace {
struct PassEntry {
  int id;
  RenderPass pass;
  bool failureLogged = false;
};

struct ListenerEntry {
  int id;
  std::function<void(SDL_Renderer*)> listener;
};

// Entries are shared so that DrawAll's snapshot keeps a pass alive if it is removed while drawing,
// and so that failureLogged set through the snapshot lasts into later frames.
std::vector<std::shared_ptr<PassEntry>>& Passes() {
  static std::vector<std::shared_ptr<PassEntry>> passes;
  return passes;
}

std::vector<ListenerEntry>& Listeners() {
  static std::vector<ListenerEntry> listeners;
  return listeners;
}

int nextPassId = 1;
int nextListenerId = 1;
// Zero outside DrawAll, which makes the size queries fall through to the engine's size.
int drawingWidth = 0;
int drawingHeight = 0;

void ResetRendererState(SDL_Renderer* renderer, const SDL_Rect* viewport) {
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_RenderSetViewport(renderer, viewport);
  SDL_RenderSetScale(renderer, 1.0f, 1.0f);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}
}  // namespace

int RenderPass::Add(RenderPass pass) {
  auto entry = std::make_shared<PassEntry>(PassEntry{nextPassId++, std::move(pass)});
  auto& passes = Passes();
  // Stable by order: insert after every pass of the same or a lower order.
  auto at = std::upper_bound(passes.begin(), passes.end(), entry->pass.order,
                             [](int order, const std::shared_ptr<PassEntry>& e) { return order < e->pass.order; });
  passes.insert(at, entry);
  return entry->id;
}

void RenderPass::Remove(int id) {
  auto& passes = Passes();
  passes.erase(std::remove_if(passes.begin(), passes.end(), [id](const auto& e) { return e->id == id; }),
               passes.end());
}

void RenderPass::DrawAll(SDL_Renderer* renderer, int widthPx, int heightPx, const SDL_Rect* viewport) {
  if (!renderer) return;
  if (viewport) SDL_RenderSetViewport(renderer, viewport);
  // Saved so that a pass may itself call DrawAll, say for an offscreen picture, and the outer
  // target's size returns afterwards.
  int previousWidth = drawingWidth, previousHeight = drawingHeight;
  drawingWidth = widthPx;
  drawingHeight = heightPx;
  // A snapshot, so a pass that adds or removes passes cannot invalidate the walk.
  std::vector<std::shared_ptr<PassEntry>> snapshot = Passes();
  for (const auto& entry : snapshot) {
    if (!entry->pass.draw) continue;
    try {
      entry->pass.draw(renderer, widthPx, heightPx);
    } catch (const std::exception& e) {
      // Logged once per registration, or a broken pass would fill the log every frame. The
      // remaining passes still draw.
      if (!entry->failureLogged) Log::Error("RenderPass '" + entry->pass.name + "' failed: " + e.what());
      entry->failureLogged = true;
    }
    // Also reached after a caught failure, so a half-finished pass leaves no clip or scale behind.
    ResetRendererState(renderer, viewport);
  }
  drawingWidth = previousWidth;
  drawingHeight = previousHeight;
}

int RenderPass::TargetWidth() {
  if (drawingWidth > 0) return drawingWidth;
  if (Engine* engine = Engine::Instance(); engine && engine->Ok() && engine->GetBackend().Width() > 0)
    return engine->GetBackend().Width();
  return 1280;
}

int RenderPass::TargetHeight() {
  if (drawingHeight > 0) return drawingHeight;
  if (Engine* engine = Engine::Instance(); engine && engine->Ok() && engine->GetBackend().Height() > 0)
    return engine->GetBackend().Height();
  return 720;
}

int RenderPass::AddReleaseListener(std::function<void(SDL_Renderer*)> listener) {
  // The id is stored here and advanced only on return, so the caller gets the same number.
  Listeners().push_back({nextListenerId, std::move(listener)});
  return nextListenerId++;
}

void RenderPass::RemoveReleaseListener(int id) {
  auto& listeners = Listeners();
  listeners.erase(std::remove_if(listeners.begin(), listeners.end(), [id](const auto& l) { return l.id == id; }),
                  listeners.end());
}

void RenderPass::ReleaseRenderer(SDL_Renderer* renderer) {
  if (!renderer) return;
  // Listeners may add or remove listeners during the calls; one removed midway is still called
  // this time.
  std::vector<ListenerEntry> snapshot = Listeners();
  for (const auto& l : snapshot)
    if (l.listener) l.listener(renderer);
}
