/*
 * Runs the game's window on SDL2: opens it, turns SDL events into game input and pause notices,
 * paces frames and closes everything again. Init sets up the window, renderer and settings that
 * the other methods work on, and Shutdown also cleans up after an Init that got no renderer.
 * PollEvents drains the event queue and maps pointer positions into the Viewport rectangle, while
 * WaitForNextFrame holds the loop to the deadline in nextFrameAt. The windowed size is tracked in
 * settings as it changes, and saved on a fullscreen switch or at Shutdown if storage was open at
 * the start.
 */
#include "platform/sdl/SdlBackend.h"

#include <algorithm>
#include <cstdlib>

#include "platform/Browser.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/services/AppPause.h"
#include "platform/Log.h"
#include "platform/render/RenderPass.h"
#include "platform/storage/Storage.h"

namespace {
// Works on SDL keycodes, which follow the keyboard layout, so W, A, S and D are the keys with
// those letters and not fixed positions. Two SDL keys may share one game key, as Enter and keypad
// Enter do.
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
    case SDLK_F11: return KeyCode::F11;
    case SDLK_F12: return KeyCode::F12;
    default: return KeyCode::NONE;
  }
}

// Pad buttons as keys: A and B are the pedals in a race and press and leave dialogs; the D-pad
// moves like the arrow keys, Back is the back key.
KeyCode MapGamepadButton(Uint8 button) {
  // Shoulder buttons, stick clicks and the guide button fall through to NONE. The triggers are
  // axes in SDL and go through HandleGamepadAxis.
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return KeyCode::PAD_A;
    case SDL_CONTROLLER_BUTTON_B: return KeyCode::PAD_B;
    case SDL_CONTROLLER_BUTTON_START: return KeyCode::PAD_START;
    case SDL_CONTROLLER_BUTTON_BACK: return KeyCode::ESCAPE;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return KeyCode::UP;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return KeyCode::DOWN;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return KeyCode::LEFT;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return KeyCode::RIGHT;
    default: return KeyCode::NONE;
  }
}


// A window system is there: X11 or Wayland, or a driver named outright (SDL_VIDEODRIVER=offscreen
// draws windows into memory, for tests and machines without a screen).
bool HasVideo() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as missing.
    if (value && *value) return true;
  }
  return false;
}
}  // namespace

bool SdlBackend::Init(const EngineOptions& options, std::string* error) {
  // Checked before SDL is started, so this return has nothing to undo.
  if (!HasVideo()) {
    if (error) *error = "no display found; run with --headless to play without a window";
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    if (error) *error = std::string("cannot open a window (") + SDL_GetError() + "); run with --headless";
    return false;
  }
  // SDL reads this hint when a texture is created, so it has to be set before the first one; "1"
  // selects linear filtering.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  // Pads are optional: without the subsystem the game plays on the keyboard and mouse.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    Log::Info(std::string("Gamepads unavailable: ") + SDL_GetError());
  // Without open storage the size comes from the options, and the same flag keeps SetFullscreen
  // and Shutdown from saving.
  rememberSettings = Storage::IsOpen();
  settings = rememberSettings ? WindowLayout::Settings::Load(options.width, options.height)
                              : WindowLayout::Settings{options.width, options.height, false};
  // With ALLOW_HIGHDPI the renderer's output can have more pixels than the window has points,
  // which is why PollEvents scales mouse positions.
  Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                            settings.height, flags);
  if (!window) {
    if (error) *error = std::string("cannot create the window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
    return false;
  }
  SDL_SetWindowMinimumSize(window, WindowLayout::Settings::MIN_WIDTH, WindowLayout::Settings::MIN_HEIGHT);
  // Only a fullscreen start needs this; a windowed one keeps the centred position asked for above.
  if (settings.fullscreen) WindowLayout::PlaceWithoutWindowManager(window, true, settings.width, settings.height);
  frameCap = options.frameCap;
  vsync = options.vsync;
  renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
  // The software fallback does not ask for vsync, so its pacing rests on WaitForNextFrame when
  // frameCap is on.
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  SDL_DisplayMode mode;
  // The display index is negative on failure, and the clamp then falls back to display 0. If the
  // mode cannot be read, refreshRate keeps its 0 and WaitForNextFrame ignores it.
  if (SDL_GetCurrentDisplayMode(std::max(SDL_GetWindowDisplayIndex(window), 0), &mode) == 0) refreshRate = mode.refresh_rate;
  if (!renderer) {
    // The message is taken before Shutdown, whose own SDL calls could replace it.
    if (error) *error = std::string("cannot create a renderer: ") + SDL_GetError();
    Shutdown();
    return false;
  }
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_StartTextInput();
  Browser::SetOpener([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });
  // The first deadline is counted from here, so the time spent in Init is not taken for a late
  // frame.
  nextFrameAt = NowSeconds();
  return true;
}

// Each handle is tested before use because Init also calls this when it has a window but no
// renderer. The order matters: settings are read from the live window, textures go before their
// renderer, the renderer before its window, and the SDL subsystems last.
void SdlBackend::Shutdown() {
  Browser::SetOpener(nullptr);
  if (window && rememberSettings) {
    RememberWindowedSize();
    settings.Save();
  }
  for (auto& [id, pad] : gamepads) SDL_GameControllerClose(pad);
  gamepads.clear();
  if (renderer) {
    RenderPass::ReleaseRenderer(renderer);  // caches free their textures while it still exists
    SDL_DestroyRenderer(renderer);
  }
  if (window) SDL_DestroyWindow(window);
  renderer = nullptr;
  window = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

// Asks the renderer on every call, so a resize shows at once; without a renderer the result is an
// empty rectangle. An output of 1920x1200 gives 1920x1080 at y 60, and 2560x1080 gives 1920x1080
// at x 320.
SDL_Rect SdlBackend::Viewport() const {
  int w = 0, h = 0;
  if (renderer) SDL_GetRendererOutputSize(renderer, &w, &h);
  return WindowLayout::Letterbox(w, h);
}

bool SdlBackend::IsFullscreen() const {
  // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so this one test covers
  // both kinds of fullscreen.
  return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlBackend::SetFullscreen(bool on) {
  if (!window || IsFullscreen() == on) return;
  // Has to run before the switch, while the window still has its windowed size; on the way back it
  // does nothing, and the stored size is the one restored below.
  RememberWindowedSize();
  // The desktop's own mode: no mode switch, the 16:9 picture is letterboxed on the screen.
  if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Error(std::string("Cannot change to ") + (on ? "fullscreen: " : "a window: ") + SDL_GetError());
    return;
  }
  // Not every video driver puts the window back at its old size by itself.
  if (!on) SDL_SetWindowSize(window, settings.width, settings.height);
  WindowLayout::PlaceWithoutWindowManager(window, on, settings.width, settings.height);
  // Recorded only after SDL accepted the change, so a failed switch leaves the saved state as it
  // was.
  settings.fullscreen = on;
  if (rememberSettings) settings.Save();
}

void SdlBackend::RememberWindowedSize() {
  // A fullscreen window's size is the screen's, not the one to come back to.
  if (!window || IsFullscreen()) return;
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  // An empty size is ignored, so settings keeps the last usable one.
  if (w > 0 && h > 0) {
    settings.width = w;
    settings.height = h;
  }
}

void SdlBackend::HandleWindowEvent(const SDL_WindowEvent& e) {
  switch (e.event) {
    // A minimised window is the desktop's paused application.
    case SDL_WINDOWEVENT_MINIMIZED: AppPause::Notify(true); break;
    case SDL_WINDOWEVENT_RESTORED: AppPause::Notify(false); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: Input::NotifyWindowFocusLost(); break;
    // SIZE_CHANGED also comes when the program itself resizes the window, whereas SDL's RESIZED
    // event does not. The size is only noted here, not saved.
    case SDL_WINDOWEVENT_SIZE_CHANGED: RememberWindowedSize(); break;
    default: break;
  }
}

void SdlBackend::HandleGamepadAdded(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  // The device index is valid only until the list of devices changes, while the instance id stays
  // with the pad as long as it is connected. Removal events carry the instance id, so the map is
  // keyed by it.
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  if (gamepads.count(id)) return;  // the start-up scan and the added event both report a pad
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) {
    Log::Error(std::string("Cannot open the gamepad: ") + SDL_GetError());
    return;
  }
  gamepads[id] = pad;
  const char* name = SDL_GameControllerName(pad);
  Log::Info(std::string("Gamepad connected: ") + (name ? name : "unnamed"));
}

void SdlBackend::HandleGamepadRemoved(SDL_JoystickID id) {
  auto it = gamepads.find(id);
  // A removed device that was never opened here, such as one whose opening failed, has no entry.
  if (it == gamepads.end()) return;
  SDL_GameControllerClose(it->second);
  gamepads.erase(it);
  Log::Info("Gamepad disconnected");
  // Whatever the pad held is let go: an unplugged pad must not keep the gas down.
  if (gamepads.empty()) Input::ReleaseAll(KeySource::GAMEPAD);
}

void SdlBackend::HandleGamepadButton(const SDL_ControllerButtonEvent& e) {
  Input::SetKey(MapGamepadButton(e.button), e.state == SDL_PRESSED, KeySource::GAMEPAD);
}

void SdlBackend::HandleGamepadAxis(const SDL_ControllerAxisEvent& e) {
  KeyCode key = e.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT  ? KeyCode::PAD_RIGHT_TRIGGER
                : e.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? KeyCode::PAD_LEFT_TRIGGER
                                                            : KeyCode::NONE;
  // Stick axes end here; only the triggers act as keys.
  if (key == KeyCode::NONE) return;
  // Triggers report 0 to 32767. A value of 20000 is about 0.61 and presses, 9000 is about 0.27 and
  // releases, and 13000, about 0.40, lies between the thresholds and leaves the key as it was.
  const float travel = static_cast<float>(e.value) / 32767.0f;
  // Two thresholds, so a trigger resting near one of them does not flicker the pedal.
  if (travel >= TRIGGER_PRESS) Input::SetKey(key, true, KeySource::GAMEPAD);
  if (travel <= TRIGGER_RELEASE) Input::SetKey(key, false, KeySource::GAMEPAD);
}

// Returns false once a quit event was seen, but still handles the events queued behind it.
bool SdlBackend::PollEvents() {
  bool open = true;
  // Mouse positions come in window points; drawing and hit testing use pixels of the viewport.
  int windowW = 1, windowH = 1, outW = 1, outH = 1;
  if (window) SDL_GetWindowSize(window, &windowW, &windowH);
  if (renderer) SDL_GetRendererOutputSize(renderer, &outW, &outH);
  const SDL_Rect view = Viewport();
  const float toPxX = static_cast<float>(outW) / static_cast<float>(std::max(windowW, 1));
  const float toPxY = static_cast<float>(outH) / static_cast<float>(std::max(windowH, 1));
  // With a 1280x800 window on a 2560x1600 output the scale is 2 and the viewport starts at y 80,
  // so a mouse at 640,400 becomes 1280,720, the middle of the picture. Positions over the bars
  // come out negative or beyond the viewport's size and are passed on like that.
  auto toView = [&](float x, float y) {
    return Vector2{x * toPxX - static_cast<float>(view.x), y * toPxY - static_cast<float>(view.y)};
  };
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        open = false;
        break;
      case SDL_WINDOWEVENT:
        HandleWindowEvent(e.window);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // Auto-repeat is dropped, or holding F11 would keep switching the window back and forth.
        if (e.key.repeat) break;
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11) SetFullscreen(!IsFullscreen());
        Input::SetKey(MapKey(e.key.keysym.sym), e.type == SDL_KEYDOWN);
        break;
      case SDL_CONTROLLERDEVICEADDED:
        HandleGamepadAdded(e.cdevice.which);
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        HandleGamepadRemoved(e.cdevice.which);
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        HandleGamepadButton(e.cbutton);
        break;
      case SDL_CONTROLLERAXISMOTION:
        HandleGamepadAxis(e.caxis);
        break;
      case SDL_MOUSEWHEEL:
        Input::PushWheel({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
        break;
      case SDL_TEXTINPUT:
        // Typed text comes as its own event, separate from the key events, because Init called
        // SDL_StartTextInput.
        Input::PushText(e.text.text);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // SDL also makes mouse events out of touches. Those are skipped here, since the finger
        // events below already report the touch and it would count twice.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        Input::PushPointer({e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Type::DOWN : PointerEvent::Type::UP, 0,
                            toView(static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        Input::PushPointer(
            {PointerEvent::Type::MOVE, 0, toView(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))});
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION: {
        // A fingerId of 2003 becomes pointer 4. An x of 0.5 on an output 2560 wide becomes 1280,
        // less the viewport's left edge; no point-to-pixel scale is needed.
        PointerEvent::Type t = e.type == SDL_FINGERDOWN ? PointerEvent::Type::DOWN
                               : e.type == SDL_FINGERUP ? PointerEvent::Type::UP
                                                        : PointerEvent::Type::MOVE;
        // Fingers arrive normalised to the window; 0 is kept for the mouse.
        Input::PushPointer({t, static_cast<int>(e.tfinger.fingerId % 1000) + 1,
                            {e.tfinger.x * static_cast<float>(outW) - static_cast<float>(view.x),
                             e.tfinger.y * static_cast<float>(outH) - static_cast<float>(view.y)}});
        break;
      }
      default:
        break;
    }
  }
  return open;
}

double SdlBackend::NowSeconds() {
  // The counter starts at an arbitrary moment, so only differences between two readings mean
  // anything.
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlBackend::WaitForNextFrame(double frameSeconds) {
  if (!frameCap) return;
  // In step with a faster display (120, 144 Hz) the interpolated motion uses every refresh; the
  // sleep stays as a backstop for a driver whose vsync does not block.
  if (vsync && refreshRate > 0) frameSeconds = std::min(frameSeconds, 1.0 / refreshRate);
  // The deadline moves by a whole frame from the last deadline, not from now, so a late wake-up
  // shortens the next wait and does not add up.
  nextFrameAt += frameSeconds;
  double now = NowSeconds();
  // With 1/60 s frames and a deadline of 10.017, a clock at 10.020 keeps the deadline and skips
  // the wait; at 10.050 the deadline is more than a frame old and is reset to 10.050.
  if (nextFrameAt < now - frameSeconds) nextFrameAt = now;  // fell behind: do not try to catch up
  double wait = nextFrameAt - now;
  // SDL_Delay counts whole milliseconds and may wake late, so it stops about 1 ms short and the
  // loop below spins through the rest. A wait of 6.7 ms sleeps for 5.
  if (wait > 0.002) SDL_Delay(static_cast<Uint32>((wait - 0.001) * 1000.0));
  while (NowSeconds() < nextFrameAt) {
  }
}

// Both are 0 while there is no renderer.
int SdlBackend::Width() const { return Viewport().w; }
int SdlBackend::Height() const { return Viewport().h; }

std::unique_ptr<Backend> Backend::CreateSdl() { return std::make_unique<SdlBackend>(); }

bool SdlBackend::OpenUrl(const std::string& url) {
  // Success means that the system accepted the request, not that a page has opened.
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  Log::Error("OpenURL failed for " + url + ": " + SDL_GetError());
  return false;
}
