/*
 * Turns one engine frame into pixels and, when asked, into PNG files. Render first collects the
 * screenshot paths that are due, then either draws into the window, reads the picture back and
 * presents it, or draws on an offscreen target that is made at the first need. RequestScreenshot
 * and RequestScreenshotOnLastFrame merely store a path on the running system, so no file appears
 * until a later step of Render. RenderToPng bypasses that queue and draws at once on a target of
 * its own.
 */
#include "platform/render/RenderSystem.h"

#include <SDL.h>
#include <SDL_image.h>
#include <chrono>
#include <ctime>
#include <filesystem>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/debug/FrameStats.h"
#include "platform/render/Camera.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/RenderPass.h"
#include "platform/render/WorldPass.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/storage/DataDir.h"

REGISTER_ENGINE_SYSTEM(RenderSystem, RenderSystem::ORDER);

namespace {
// Adding 0.5 before the truncating cast rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128,
// and 1.0 gives 255.5, cut to 255.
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
  drawHeadless = options.drawHeadless;
  Engine* engine = Engine::Instance();
  headless = !engine || engine->GetBackend().IsHeadless();
  // windowRenderer stays null when headless or when the backend is not an SdlBackend. Render
  // chooses its path by that pointer.
  if (!headless)
    if (auto* sdl = dynamic_cast<SdlBackend*>(&engine->GetBackend())) windowRenderer = sdl->GetRenderer();
}

void RenderSystem::DrawFrame(SDL_Renderer* renderer, int widthPx, int heightPx, const SDL_Rect* viewport) {
  if (!renderer) return;
  Color bg = Camera::main() ? Camera::main()->backgroundColor : Color::Black();
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  // Clearing ignores the viewport: the bars go black and the picture's background is filled in.
  const bool bars = viewport && (viewport->x != 0 || viewport->y != 0);
  // SDL places a filled rectangle relative to the current viewport, so the viewport must be the
  // whole target before the background rectangle is filled below.
  SDL_RenderSetViewport(renderer, nullptr);
  if (bars) SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  else SDL_SetRenderDrawColor(renderer, ToByte(bg.r), ToByte(bg.g), ToByte(bg.b), 255);
  SDL_RenderClear(renderer);
  if (bars) {
    SDL_SetRenderDrawColor(renderer, ToByte(bg.r), ToByte(bg.g), ToByte(bg.b), 255);
    SDL_RenderFillRect(renderer, viewport);
  }
  // The passes start with alpha blending on; the overwriting mode above was for the background.
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  RenderPass::DrawAll(renderer, widthPx, heightPx, viewport);
}

std::string RenderSystem::NextScreenshotPath() {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(DataDir::Get()) / "screenshots";
  std::error_code ec;
  fs::create_directories(folder, ec);
  // A failure here is logged but a path is still returned; the save itself then reports its own
  // error.
  if (ec) Log::Error("RenderSystem: cannot make " + folder.string() + ": " + ec.message());
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  // If this name is taken, the loop tries "-2", then "-3" and so on. With an error code, exists
  // returns false on failure, so an unreadable folder ends the search instead of throwing.
  fs::path path = folder / (std::string("dunehop-") + stamp + ".png");
  // Two presses within a second each keep their picture.
  for (int n = 2; fs::exists(path, ec); ++n)
    path = folder / (std::string("dunehop-") + stamp + "-" + std::to_string(n) + ".png");
  return path.string();
}

bool RenderSystem::IsLastFrame() const {
  Engine* engine = Engine::Instance();
  if (!engine) return false;
  // A negative maxFrames means no limit. With maxFrames 10 this turns true once Time::frameCount
  // is 10 or more.
  int64_t maxFrames = engine->Options().maxFrames;
  return engine->QuitRequested() || (maxFrames >= 0 && Time::frameCount >= maxFrames);
}

void RenderSystem::Render() {
  if (Input::GetKeyDown(KeyCode::F12)) screenshotPaths.push_back(NextScreenshotPath());
  std::vector<std::string> paths;
  // The queue is emptied before drawing, so a request made by something while it draws waits for
  // the next frame.
  paths.swap(screenshotPaths);
  if (!lastFramePath.empty() && IsLastFrame()) {
    paths.push_back(lastFramePath);
    // Cleared so that the picture is written once, even if Render runs again after this frame.
    lastFramePath.clear();
  }

  if (windowRenderer) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(windowRenderer, &w, &h);
    const SDL_Rect view = WindowLayout::Letterbox(w, h);
    DrawFrame(windowRenderer, view.w, view.h, &view);
    ++framesDrawn;
    // Must come before the present: SDL does not keep the back buffer's contents valid after it.
    if (!paths.empty()) SaveWindowFrame(windowRenderer, view, paths);
    // Times the present call alone, which includes any wait for vertical sync.
    const auto presentStart = std::chrono::steady_clock::now();
    SDL_RenderPresent(windowRenderer);
    FrameStats::presentMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - presentStart).count();
    return;
  }
  if (paths.empty() && !drawHeadless) return;
  // Kept for later frames, at the size OnStart took from the options.
  if (!offscreen) offscreen = std::make_unique<OffscreenTarget>(width, height);
  if (!offscreen->Ok()) return;
  offscreen->DrawFrame();
  ++framesDrawn;
  for (const auto& p : paths)
    if (offscreen->SavePng(p)) Log::Info("Screenshot saved to " + p);
}

void RenderSystem::SaveWindowFrame(SDL_Renderer* renderer, const SDL_Rect& area,
                                   const std::vector<std::string>& paths) {
  // The game's picture without the bars; reading is in renderer pixels, not the viewport's.
  SDL_RenderSetViewport(renderer, nullptr);
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!shot) {
    Log::Error(std::string("RenderSystem: cannot make the screenshot picture: ") + SDL_GetError());
    return;
  }
  // The format passed here equals the surface's own, so the pixels go straight into its memory,
  // row by row at its pitch. They are read once and then written to every path.
  if (SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0) {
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
  // Holds a single path: a second call replaces the first, whereas ordinary requests add up.
  if (RenderSystem* system = CurrentSystem("a screenshot")) system->lastFramePath = path;
}

bool RenderSystem::RenderToPng(const std::string& path, int widthPx, int heightPx) {
  OffscreenTarget target(widthPx, heightPx);
  if (!target.Ok()) return false;
  target.DrawFrame();
  return target.SavePng(path);
}
