#include "platform/render/RenderSystem.h"

#include <SDL.h>
#include <SDL_image.h>
#include <chrono>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/debug/FrameStats.h"
#include "platform/render/Camera.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/RenderPass.h"
#include "platform/render/WorldPass.h"
#include "platform/sdl/SdlBackend.h"

REGISTER_ENGINE_SYSTEM(RenderSystem, RenderSystem::ORDER);

namespace {
Uint8 ToByte(float v) { return static_cast<Uint8>(Mathf::Clamp01(v) * 255.0f + 0.5f); }

RenderSystem* CurrentSystem(const char* what) {
  Engine* engine = Engine::Instance();
  RenderSystem* system = engine ? engine->GetSystem<RenderSystem>() : nullptr;
  if (!system) Log::Error(std::string("RenderSystem: ") + what + " needs a running engine; nothing saved");
  return system;
}
}  // namespace

RenderSystem::RenderSystem() {
  worldPassId = RenderPass::Add({"World", RenderPass::WORLD_ORDER, &WorldPass::Draw});
}

RenderSystem::~RenderSystem() {
  RenderPass::Remove(worldPassId);
  offscreen.reset();
  // The backend destroys the window's renderer after the systems are gone.
  if (windowRenderer) RenderPass::ReleaseRenderer(windowRenderer);
}

void RenderSystem::OnStart(const EngineOptions& options) {
  width = options.width;
  height = options.height;
  Engine* engine = Engine::Instance();
  headless = !engine || engine->GetBackend().IsHeadless();
  if (!headless)
    if (auto* sdl = dynamic_cast<SdlBackend*>(&engine->GetBackend())) windowRenderer = sdl->GetRenderer();
}

void RenderSystem::DrawFrame(SDL_Renderer* renderer, int widthPx, int heightPx) {
  if (!renderer) return;
  Color bg = Camera::main() ? Camera::main()->backgroundColor : Color::Black();
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, ToByte(bg.r), ToByte(bg.g), ToByte(bg.b), 255);
  SDL_RenderClear(renderer);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  RenderPass::DrawAll(renderer, widthPx, heightPx);
}

bool RenderSystem::IsLastFrame() const {
  Engine* engine = Engine::Instance();
  if (!engine) return false;
  int64_t maxFrames = engine->Options().maxFrames;
  return engine->QuitRequested() || (maxFrames >= 0 && Time::frameCount >= maxFrames);
}

void RenderSystem::Render() {
  std::vector<std::string> paths;
  paths.swap(screenshotPaths);
  if (!lastFramePath.empty() && IsLastFrame()) {
    paths.push_back(lastFramePath);
    lastFramePath.clear();
  }

  if (windowRenderer) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(windowRenderer, &w, &h);
    DrawFrame(windowRenderer, w, h);
    ++framesDrawn;
    if (!paths.empty()) SaveWindowFrame(windowRenderer, w, h, paths);
    const auto presentStart = std::chrono::steady_clock::now();
    SDL_RenderPresent(windowRenderer);
    FrameStats::presentMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - presentStart).count();
    return;
  }
  if (paths.empty()) return;
  if (!offscreen) offscreen = std::make_unique<OffscreenTarget>(width, height);
  if (!offscreen->Ok()) return;
  offscreen->DrawFrame();
  ++framesDrawn;
  for (const auto& p : paths)
    if (offscreen->SavePng(p)) Log::Info("Screenshot saved to " + p);
}

void RenderSystem::SaveWindowFrame(SDL_Renderer* renderer, int widthPx, int heightPx,
                                   const std::vector<std::string>& paths) {
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, widthPx, heightPx, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!shot) {
    Log::Error(std::string("RenderSystem: cannot make the screenshot picture: ") + SDL_GetError());
    return;
  }
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0) {
    Log::Error(std::string("RenderSystem: cannot read the window: ") + SDL_GetError());
  } else {
    for (const auto& p : paths) {
      if (IMG_SavePNG(shot, p.c_str()) == 0)
        Log::Info("Screenshot saved to " + p);
      else
        Log::Error("RenderSystem: cannot save '" + p + "': " + IMG_GetError());
    }
  }
  SDL_FreeSurface(shot);
}

void RenderSystem::RequestScreenshot(const std::string& path) {
  if (RenderSystem* system = CurrentSystem("a screenshot")) system->screenshotPaths.push_back(path);
}

void RenderSystem::RequestScreenshotOnLastFrame(const std::string& path) {
  if (RenderSystem* system = CurrentSystem("a screenshot")) system->lastFramePath = path;
}

bool RenderSystem::RenderToPng(const std::string& path, int widthPx, int heightPx) {
  OffscreenTarget target(widthPx, heightPx);
  if (!target.Ok()) return false;
  target.DrawFrame();
  return target.SavePng(path);
}
