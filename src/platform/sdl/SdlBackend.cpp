#include "platform/sdl/SdlBackend.h"

#include <algorithm>
#include <cstdlib>

#include "platform/Browser.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/services/AppPause.h"
#include "platform/Log.h"
#include "platform/render/RenderPass.h"

namespace {
KeyCode MapKey(SDL_Keycode k) {
  switch (k) {
    case SDLK_LEFT: return KeyCode::LEFT;
    case SDLK_RIGHT: return KeyCode::RIGHT;
    case SDLK_UP: return KeyCode::UP;
    case SDLK_DOWN: return KeyCode::DOWN;
    case SDLK_a: return KeyCode::A;
    case SDLK_d: return KeyCode::D;
    case SDLK_w: return KeyCode::W;
    case SDLK_s: return KeyCode::S;
    case SDLK_SPACE: return KeyCode::SPACE;
    case SDLK_RETURN: case SDLK_KP_ENTER: return KeyCode::RETURN;
    case SDLK_ESCAPE: case SDLK_AC_BACK: return KeyCode::ESCAPE;
    case SDLK_BACKSPACE: return KeyCode::BACKSPACE;
    case SDLK_DELETE: return KeyCode::DELETE_KEY;
    case SDLK_TAB: return KeyCode::TAB;
    case SDLK_MENU: case SDLK_APPLICATION: return KeyCode::MENU;
    case SDLK_HOME: return KeyCode::HOME;
    case SDLK_END: return KeyCode::END;
    case SDLK_F1: return KeyCode::F1;
    case SDLK_F2: return KeyCode::F2;
    case SDLK_F3: return KeyCode::F3;
    case SDLK_F12: return KeyCode::F12;
    default: return KeyCode::NONE;
  }
}
}  // namespace

bool SdlBackend::Init(const EngineOptions& options, std::string* error) {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((!display || !*display) && (!wayland || !*wayland)) {
    if (error) *error = "no display found; run with --headless to play without a window";
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    if (error) *error = std::string("cannot open a window (") + SDL_GetError() + "); run with --headless";
    return false;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                            options.height, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    if (error) *error = std::string("cannot create the window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  frameCap = options.frameCap;
  vsync = options.vsync;
  renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(std::max(SDL_GetWindowDisplayIndex(window), 0), &mode) == 0) refreshRate = mode.refresh_rate;
  if (!renderer) {
    if (error) *error = std::string("cannot create a renderer: ") + SDL_GetError();
    Shutdown();
    return false;
  }
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_StartTextInput();
  Browser::SetOpener([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });
  nextFrameAt = NowSeconds();
  return true;
}

void SdlBackend::Shutdown() {
  Browser::SetOpener(nullptr);
  if (renderer) {
    RenderPass::ReleaseRenderer(renderer);  // caches free their textures while it still exists
    SDL_DestroyRenderer(renderer);
  }
  if (window) SDL_DestroyWindow(window);
  renderer = nullptr;
  window = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlBackend::PollEvents() {
  bool open = true;
  // Mouse positions come in window points; drawing and hit testing use renderer pixels.
  int windowW = 1, windowH = 1;
  if (window) SDL_GetWindowSize(window, &windowW, &windowH);
  const float toPxX = static_cast<float>(Width()) / static_cast<float>(std::max(windowW, 1));
  const float toPxY = static_cast<float>(Height()) / static_cast<float>(std::max(windowH, 1));
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        open = false;
        break;
      case SDL_WINDOWEVENT:
        // A minimised window is the desktop's paused application.
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) AppPause::Notify(true);
        if (e.window.event == SDL_WINDOWEVENT_RESTORED) AppPause::Notify(false);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (!e.key.repeat) Input::SetKey(MapKey(e.key.keysym.sym), e.type == SDL_KEYDOWN);
        break;
      case SDL_MOUSEWHEEL:
        Input::PushWheel({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
        break;
      case SDL_TEXTINPUT:
        Input::PushText(e.text.text);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        Input::PushPointer({e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Type::DOWN : PointerEvent::Type::UP, 0,
                            {static_cast<float>(e.button.x) * toPxX, static_cast<float>(e.button.y) * toPxY}});
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        Input::PushPointer(
            {PointerEvent::Type::MOVE, 0, {static_cast<float>(e.motion.x) * toPxX, static_cast<float>(e.motion.y) * toPxY}});
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION: {
        PointerEvent::Type t = e.type == SDL_FINGERDOWN ? PointerEvent::Type::DOWN
                               : e.type == SDL_FINGERUP ? PointerEvent::Type::UP
                                                        : PointerEvent::Type::MOVE;
        // Fingers arrive normalised to the window; 0 is kept for the mouse.
        Input::PushPointer({t, static_cast<int>(e.tfinger.fingerId % 1000) + 1,
                            {e.tfinger.x * static_cast<float>(Width()), e.tfinger.y * static_cast<float>(Height())}});
        break;
      }
      default:
        break;
    }
  }
  return open;
}

double SdlBackend::NowSeconds() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlBackend::WaitForNextFrame(double frameSeconds) {
  if (!frameCap) return;
  // In step with a faster display (120, 144 Hz) the interpolated motion uses every refresh; the
  // sleep stays as a backstop for a driver whose vsync does not block.
  if (vsync && refreshRate > 0) frameSeconds = std::min(frameSeconds, 1.0 / refreshRate);
  nextFrameAt += frameSeconds;
  double now = NowSeconds();
  if (nextFrameAt < now - frameSeconds) nextFrameAt = now;  // fell behind: do not try to catch up
  double wait = nextFrameAt - now;
  if (wait > 0.002) SDL_Delay(static_cast<Uint32>((wait - 0.001) * 1000.0));
  while (NowSeconds() < nextFrameAt) {
  }
}

int SdlBackend::Width() const {
  int w = 0, h = 0;
  if (renderer) SDL_GetRendererOutputSize(renderer, &w, &h);
  return w;
}

int SdlBackend::Height() const {
  int w = 0, h = 0;
  if (renderer) SDL_GetRendererOutputSize(renderer, &w, &h);
  return h;
}

std::unique_ptr<Backend> Backend::CreateSdl() { return std::make_unique<SdlBackend>(); }

bool SdlBackend::OpenUrl(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  Log::Error("OpenURL failed for " + url + ": " + SDL_GetError());
  return false;
}
