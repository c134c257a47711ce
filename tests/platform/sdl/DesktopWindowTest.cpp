/*
 * Runs the desktop backend in an SDL window kept in memory and checks what game code sees of it:
 * window size and fullscreen across restarts, the 16:9 picture inside other window shapes, input,
 * screenshots and sound. A test saves settings if it needs them, starts the engine, puts events
 * into SDL's queue and then runs frames, because a pushed event takes effect only once a frame
 * handles it. Probes hooked into drawing and updating record what a frame delivered. Closing the
 * engine writes settings, so storage has to stay open until the engine is gone.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "../audio/AudioTestSupport.h"
#include "../storage/StorageTestSupport.h"
#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/RenderPass.h"
#include "platform/render/RenderSystem.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/WindowLayout.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Storage.h"

namespace {
using WindowLayout::Settings;

// 1600 x 720 is limited by its height: 720 * 16 / 9 = 1280 wide, leaving (1600 - 1280) / 2 = 160
// on each side. 1280 x 1024 is limited by its width: 1280 * 9 / 16 = 720 high, leaving 152 above
// and below. For 1366 x 768 the exact width would be 1365.3, and using the whole window avoids a
// one-pixel bar. For 1001 x 400, 711.1 becomes 711 and the offset 145. An empty window gives an
// empty rectangle.
TEST(LetterboxTest, TheLargestCentred16To9RectangleOfAnyWindow) {
  struct Case {
    int w, h;
    SDL_Rect want;
  } cases[] = {
      {1280, 720, {0, 0, 1280, 720}},    // already 16:9: all of it
      {1920, 1080, {0, 0, 1920, 1080}},
      {1600, 720, {160, 0, 1280, 720}},  // wide: bars left and right
      {1280, 1024, {0, 152, 1280, 720}},  // tall: bars above and below
      {1366, 768, {0, 0, 1366, 768}},    // a hair off 16:9 keeps the whole window
      {1001, 400, {145, 0, 711, 400}},
      {0, 0, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    const SDL_Rect r = WindowLayout::Letterbox(c.w, c.h);
    EXPECT_EQ(r.x, c.want.x);
    EXPECT_EQ(r.y, c.want.y);
    EXPECT_EQ(r.w, c.want.w);
    EXPECT_EQ(r.h, c.want.h);
  }
}

// Records what each frame's passes were given and where on the renderer they drew.
struct PassProbe {
  int widthPx = 0, heightPx = 0;
  SDL_Rect viewport{};
  // The pass keeps this object's address, so a probe must not be copied or moved, and its
  // destructor has to take the pass out again.
  int id = RenderPass::Add({"probe", RenderPass::WORLD_ORDER, [this](SDL_Renderer* r, int w, int h) {
                              widthPx = w;
                              heightPx = h;
                              SDL_RenderGetViewport(r, &viewport);
                              SDL_SetRenderDrawColor(r, 255, 255, 255, 255);
                              SDL_RenderFillRect(r, nullptr);  // the whole picture, white
                            }});
  ~PassProbe() { RenderPass::Remove(id); }
};

// The pointer events and key states as game code sees them during a frame.
class InputProbe : public Behaviour {
 public:
  std::vector<PointerEvent> pointers;
  bool focusLost = false;
  void Update() override {
    // Replaced every frame, while focusLost stays set until a test clears it. A test sees the last
    // frame's pointers, but also a focus loss from an earlier frame.
    pointers = Input::PointerEvents();
    focusLost = focusLost || Input::WindowFocusLost();
  }
};

// A real SDL window drawn into memory by SDL's offscreen video driver (no display needed), with
// its own save folder and a silent sound driver. Skipped where SDL has no offscreen driver.
class DesktopWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL reads this variable when video starts, so it is set before an engine exists; the old
    // value is kept for TearDown.
    if (const char* v = std::getenv("SDL_VIDEODRIVER")) previousDriver = v;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    DataDir::Set(dir.Path());
    // Opened before the engine, which reads the saved window settings as it starts.
    ASSERT_TRUE(Storage::Open(dir.Path()));
  }
  void TearDown() override {
    // The engine goes first, because closing it saves the window settings and that needs the open
    // storage.
    engine.reset();
    Storage::Close();
    DataDir::Set("");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, nullptr);
    if (previousDriver) setenv("SDL_VIDEODRIVER", previousDriver->c_str(), 1);
    else unsetenv("SDL_VIDEODRIVER");
  }
  // False (and the test skipped) when no window can be made here.
  bool Start() {
    EngineOptions options;
    // Not headless, so there is a window to test. Without frame cap and vsync the frames run back
    // to back.
    options.headless = false;
    options.frameCap = false;
    options.vsync = false;
    engine = std::make_unique<Engine>(options);
    if (!engine->Ok()) {
      // Copied before the engine it comes from is destroyed.
      const std::string why = engine->Error();
      engine.reset();
      ADD_FAILURE() << "no offscreen window: " << why;
      return false;
    }
    return true;
  }
  // Needs a successful Start(). A cast to a reference throws std::bad_cast if the backend is of
  // another kind, instead of giving null.
  SdlBackend& Backend() { return dynamic_cast<SdlBackend&>(engine->GetBackend()); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame();
  }
  // SDL copies the event, so the local may go. The result is 1 when the event was queued and 0
  // when a filter dropped it. The ASSERT leaves only this helper; the test itself runs on.
  void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  void PushKey(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    // The scancode stays 0, so these tests rely on the backend mapping keys by their keycode.
    e.key.keysym.sym = key;
    Push(e);
  }
  void PushPadButton(SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    // The event goes straight into the queue, so tests can press pad buttons with no controller
    // attached.
    e.cbutton.button = static_cast<Uint8>(button);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    Push(e);
  }
  void PushPadAxis(SDL_GameControllerAxis axis, float travel) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = static_cast<Uint8>(axis);
    // Travel must lie within -1 to 1 to fit: 0.4 becomes 13106 and 1.0 becomes 32767, the largest
    // Sint16.
    e.caxis.value = static_cast<Sint16>(travel * 32767.0f);
    Push(e);
  }
  void PushWindowEvent(SDL_WindowEventID what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(what);
    e.window.windowID = SDL_GetWindowID(Backend().GetWindow());
    Push(e);
  }
  void SaveWindow(int w, int h, bool fullscreen) {
    // The engine reads these at start, so call this before Start().
    PlayerPrefs::SetInt(Settings::PREF_WIDTH, w);
    PlayerPrefs::SetInt(Settings::PREF_HEIGHT, h);
    PlayerPrefs::SetInt(Settings::PREF_FULLSCREEN, fullscreen ? 1 : 0);
  }
  // The whole window, bars included; Backend().Width() and Height() give the picture inside it.
  std::pair<int, int> WindowSize() {
    int w = 0, h = 0;
    SDL_GetWindowSize(Backend().GetWindow(), &w, &h);
    return {w, h};
  }

  // Members are destroyed in reverse order, so the folder outlives the engine.
  storage_test::TempDir dir;
  std::optional<std::string> previousDriver;
  std::unique_ptr<Engine> engine;
};

TEST_F(DesktopWindowTest, TheWindowComesBackAsSavedAndClampsSizesThatCannotBeRight) {
  struct Case {
    const char* name;
    std::optional<Settings> saved;
    int wantW, wantH;
  } cases[] = {
      {"nothing saved", std::nullopt, 1280, 720},
      {"a resized window", Settings{960, 600, false}, 960, 600},
      {"too small", Settings{10, 10, false}, Settings::MIN_WIDTH, Settings::MIN_HEIGHT},
      {"nonsense", Settings{-5, 0, false}, 1280, 720},
  };
  // A positive but tiny size is raised to the minimum, while -5 x 0 is no size at all and falls
  // back to 1280 x 720.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Closing the previous case's engine saved its window settings, so they are wiped before each
    // case.
    PlayerPrefs::DeleteAll();
    if (c.saved) SaveWindow(c.saved->width, c.saved->height, c.saved->fullscreen);
    if (!Start()) return;
    EXPECT_EQ(WindowSize(), std::make_pair(c.wantW, c.wantH));
    EXPECT_FALSE(Backend().IsFullscreen());
    engine.reset();
  }
}

TEST_F(DesktopWindowTest, F11TogglesFullscreenAndBothTheStateAndTheWindowedSizeAreRemembered) {
  SaveWindow(800, 600, true);
  if (!Start()) return;
  ASSERT_TRUE(Backend().IsFullscreen());
  // The screen's own size, the picture letterboxed into it.
  const auto [screenW, screenH] = WindowSize();
  EXPECT_NE(std::make_pair(screenW, screenH), std::make_pair(800, 600));
  EXPECT_EQ(Backend().Width(), WindowLayout::Letterbox(screenW, screenH).w);
  EXPECT_EQ(Backend().Height(), WindowLayout::Letterbox(screenW, screenH).h);

  PushKey(SDLK_F11, true);
  // Press and release arrive in the same frame and must still toggle exactly once.
  PushKey(SDLK_F11, false);
  Frames(1);
  EXPECT_FALSE(Backend().IsFullscreen());
  EXPECT_EQ(WindowSize(), std::make_pair(800, 600)) << "back to the size the window had";
  // -1 would mean that the key is missing, so 0 proves a value was written, and it is read while
  // the engine still runs.
  EXPECT_EQ(PlayerPrefs::GetInt(Settings::PREF_FULLSCREEN, -1), 0) << "saved at the toggle";

  SDL_SetWindowSize(Backend().GetWindow(), 1000, 480);
  // Gives the backend a frame to see the resize before it closes.
  Frames(1);
  engine.reset();
  EXPECT_EQ(PlayerPrefs::GetInt(Settings::PREF_WIDTH), 1000);
  EXPECT_EQ(PlayerPrefs::GetInt(Settings::PREF_HEIGHT), 480);

  // Fullscreen again, closed fullscreen: the windowed size to come back to is still 1000 x 480.
  if (!Start()) return;
  PushKey(SDLK_F11, true);
  Frames(1);
  ASSERT_TRUE(Backend().IsFullscreen());
  engine.reset();
  EXPECT_EQ(PlayerPrefs::GetInt(Settings::PREF_FULLSCREEN), 1);
  // Saving the live window size here would store the screen's size, and leaving fullscreen would
  // no longer bring the resized window back.
  EXPECT_EQ(PlayerPrefs::GetInt(Settings::PREF_WIDTH), 1000);
  EXPECT_EQ(PlayerPrefs::GetInt(Settings::PREF_HEIGHT), 480);
}

TEST_F(DesktopWindowTest, AWindowOfAnotherShapeDrawsA16To9PictureBetweenBlackBarsAndPointersFollowIt) {
  SaveWindow(1000, 400, false);
  if (!Start()) return;
  // Made after Start() and gone before TearDown, so the pass is removed while the engine is still
  // up.
  PassProbe probe;
  auto* input = GameObject::Create("probe")->AddComponent<InputProbe>();
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_LEFT;
  click.button.state = SDL_PRESSED;
  // The picture is 400 * 16 / 9 = 711 px wide with a bar of about 144 px on each side. The click
  // is pushed in window pixels, and game code must get it with the bar taken off, as x = 100.
  const SDL_Rect view = WindowLayout::Letterbox(1000, 400);
  click.button.x = view.x + 100;  // 100 pixels into the picture
  click.button.y = 50;
  Push(click);
  Frames(1);

  EXPECT_EQ(probe.widthPx, view.w);
  EXPECT_EQ(probe.heightPx, view.h);
  EXPECT_EQ(probe.viewport.x, view.x);
  EXPECT_EQ(probe.viewport.w, view.w);
  EXPECT_EQ(Backend().Width(), view.w) << "layouts see the picture, not the window";
  ASSERT_EQ(input->pointers.size(), 1u);
  EXPECT_FLOAT_EQ(input->pointers[0].position.x, 100.0f);
  EXPECT_FLOAT_EQ(input->pointers[0].position.y, 50.0f);

  // The frame as drawn: black bars, the probe's white inside the picture only.
  SDL_Renderer* r = Backend().GetRenderer();
  // SDL does not promise the back buffer's contents after a present, so the frame is drawn again
  // before it is read.
  RenderSystem::DrawFrame(r, view.w, view.h, &view);
  // SDL2 clips pixel reads to the current viewport. With the picture's viewport still set, a read
  // in the bars would leave p at its initial 0, and the black checks would pass without reading
  // anything.
  SDL_RenderSetViewport(r, nullptr);
  auto pixel = [r](int x, int y) {
    Uint32 p = 0;
    SDL_Rect one{x, y, 1, 1};
    // 4 is the pitch in bytes of a row holding one 32-bit pixel.
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ARGB8888, &p, 4);
    return p & 0xFFFFFFu;
  };
  // Columns 10 and 990 lie in the bars; the other two are just inside the picture's left edge and
  // at its middle.
  EXPECT_EQ(pixel(10, 200), 0x000000u);
  EXPECT_EQ(pixel(990, 200), 0x000000u);
  EXPECT_EQ(pixel(view.x + 1, 200), 0xFFFFFFu);
  EXPECT_EQ(pixel(500, 200), 0xFFFFFFu);
}

TEST_F(DesktopWindowTest, F12SavesThePictureWithoutTheBarsIntoTheScreenshotsFolder) {
  SaveWindow(1000, 400, false);
  if (!Start()) return;
  PassProbe probe;
  // Each release gets a frame of its own, so the second F12 is a new press and not a key still
  // held.
  for (int i = 0; i < 2; ++i) {
    PushKey(SDLK_F12, true);
    Frames(1);
    PushKey(SDLK_F12, false);
    Frames(1);
  }
  std::vector<std::filesystem::path> shots;
  for (const auto& e : std::filesystem::directory_iterator(dir.Path() + "/screenshots")) shots.push_back(e.path());
  ASSERT_EQ(shots.size(), 2u) << "two presses within a second keep two pictures";
  // The listing order is unspecified, but either picture will do: both are 711 x 400, the picture
  // inside the 1000 x 400 window.
  SDL_Surface* shot = IMG_Load(shots[0].c_str());
  ASSERT_NE(shot, nullptr) << IMG_GetError();
  EXPECT_EQ(shot->w, 711);
  EXPECT_EQ(shot->h, 400);
  SDL_FreeSurface(shot);
}

TEST_F(DesktopWindowTest, GamepadsArePickedUpWhenPluggedAndTheirButtonsAndTriggersAreKeys) {
  if (!Start()) return;
  // A virtual pad with a controller's full set of axes and buttons and no hats. SDL announces it
  // like a plugged one, and the next frame lets the backend pick it up.
  const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                               SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(device, 0) << SDL_GetError();
  Frames(1);
  EXPECT_EQ(Backend().GamepadCount(), 1);

  struct Case {
    SDL_GameControllerButton button;
    KeyCode key;
  } buttons[] = {{SDL_CONTROLLER_BUTTON_A, KeyCode::PAD_A},         {SDL_CONTROLLER_BUTTON_B, KeyCode::PAD_B},
                 {SDL_CONTROLLER_BUTTON_START, KeyCode::PAD_START}, {SDL_CONTROLLER_BUTTON_BACK, KeyCode::ESCAPE},
                 {SDL_CONTROLLER_BUTTON_DPAD_UP, KeyCode::UP},      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, KeyCode::DOWN},
                 {SDL_CONTROLLER_BUTTON_DPAD_LEFT, KeyCode::LEFT},  {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, KeyCode::RIGHT}};
  // Back arrives as Escape and the D-pad as the arrow keys, so game code reads the same key for
  // pad and keyboard.
  for (const Case& c : buttons) {
    SCOPED_TRACE(static_cast<int>(c.key));
    PushPadButton(c.button, true);
    Frames(1);
    EXPECT_TRUE(Input::GetKey(c.key));
    PushPadButton(c.button, false);
    Frames(1);
    EXPECT_FALSE(Input::GetKey(c.key));
  }

  // A trigger presses past half travel and lets go only below 0.3, so a resting finger does not flicker.
  struct Travel {
    float travel;
    bool held;
  } travels[] = {{0.4f, false}, {0.6f, true}, {0.4f, true}, {0.2f, false}, {0.45f, false}, {1.0f, true}};
  for (SDL_GameControllerAxis axis : {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_CONTROLLER_AXIS_TRIGGERLEFT}) {
    const KeyCode key =
        axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT ? KeyCode::PAD_RIGHT_TRIGGER : KeyCode::PAD_LEFT_TRIGGER;
    // The order matters, because the result depends on the state before: 0.4 is not held coming up
    // from rest, but still held coming down from 0.6. After 0.2 lets go, 0.45 is not enough to
    // press again. The closing 1.0 leaves both triggers held for the unplugging below.
    for (const Travel& t : travels) {
      SCOPED_TRACE(std::to_string(static_cast<int>(axis)) + " at " + std::to_string(t.travel));
      PushPadAxis(axis, t.travel);
      Frames(1);
      EXPECT_EQ(Input::GetKey(key), t.held);
    }
  }

  // Unplugged with the gas trigger and the D-pad down: the pad lets go, the keyboard does not.
  PushPadButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  PushKey(SDLK_d, true);
  Frames(1);
  ASSERT_TRUE(Input::GetKey(KeyCode::PAD_LEFT_TRIGGER));
  // No release events are pushed, so the backend itself has to let go of what the pad held, and of
  // nothing else.
  ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
  Frames(1);
  EXPECT_EQ(Backend().GamepadCount(), 0);
  EXPECT_FALSE(Input::GetKey(KeyCode::PAD_LEFT_TRIGGER));
  EXPECT_FALSE(Input::GetKey(KeyCode::RIGHT));
  EXPECT_TRUE(Input::GetKey(KeyCode::D));
}

TEST_F(DesktopWindowTest, AKeyHeldOnTheKeyboardAndThePadTogetherStaysHeldUntilBothLetGo) {
  if (!Start()) return;
  PushKey(SDLK_RIGHT, true);
  PushPadButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  Frames(1);
  // RIGHT has two holders now. Losing one must neither release the key nor look like a fresh
  // press.
  PushKey(SDLK_RIGHT, false);
  Frames(1);
  EXPECT_TRUE(Input::GetKey(KeyCode::RIGHT));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::RIGHT));
  PushPadButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
  Frames(1);
  EXPECT_FALSE(Input::GetKey(KeyCode::RIGHT));
}

TEST_F(DesktopWindowTest, LosingTheFocusIsSeenForOneFrameAndLetsGoOfTheKeyboard) {
  if (!Start()) return;
  auto* input = GameObject::Create("probe")->AddComponent<InputProbe>();
  PushKey(SDLK_RIGHT, true);
  PushPadButton(SDL_CONTROLLER_BUTTON_A, true);
  Frames(1);
  ASSERT_FALSE(input->focusLost);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  Frames(1);
  EXPECT_TRUE(input->focusLost);
  EXPECT_FALSE(Input::GetKey(KeyCode::RIGHT)) << "its release goes to the other window";
  EXPECT_TRUE(Input::GetKey(KeyCode::PAD_A)) << "a pad still talks to the game";
  // The probe's flag does not reset by itself; clearing it here lets the next frame show that the
  // loss is not reported twice.
  input->focusLost = false;
  Frames(1);
  EXPECT_FALSE(input->focusLost);
}

TEST_F(DesktopWindowTest, WithoutASoundDeviceTheGameRunsSilent) {
  // Replaces the silent driver from SetUp with one SDL cannot find, so opening sound fails. It has
  // to be set before Start(); TearDown clears the hint.
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "no-such-driver");
  storage_test::LogCapture log;
  if (!Start()) return;
  // The audio system exists even without a device, so sources can be created and played as usual.
  ASSERT_NE(AudioSystem::Current(), nullptr);
  EXPECT_FALSE(AudioSystem::Current()->IsAudible());
  bool told = false;
  for (const auto& line : log.infos) told = told || line.find("without sound") != std::string::npos;
  EXPECT_TRUE(told);
  auto* speaker = GameObject::Create("speaker")->AddComponent<AudioSource>();
  speaker->SetClip(audio_test::ToneClip(2.0));
  speaker->Play();
  Frames(30);
  EXPECT_TRUE(speaker->isPlaying());
  EXPECT_GT(speaker->time(), 0.0) << "sources keep their time without a device";
}

// An output whose device goes away when told.
class LosableOutput : public audio_test::RecordingOutput {
 public:
  // The base is constructed before calls and destroyed after it, so RecordingOutput may keep this
  // pointer but must not use it in its constructor or destructor.
  explicit LosableOutput(bool* deviceLost) : RecordingOutput(&calls), lost(deviceLost) {}
  bool IsLost() const override { return *lost; }
  std::vector<Call> calls;
  // Read and not owned: the test flips its own variable to make the device vanish.
  bool* lost;
};

TEST(AudioDeviceLossTest, ASoundDeviceThatGoesAwayLeavesTheGameRunningSilent) {
  Engine engine{EngineOptions{}};
  bool lost = false;
  AudioSystem* audio = AudioSystem::Current();
  ASSERT_NE(audio, nullptr);
  // The audio system takes ownership of the output, so the test steers it through the flag.
  audio->SetOutput(std::make_unique<LosableOutput>(&lost));
  auto* speaker = GameObject::Create("speaker")->AddComponent<AudioSource>();
  speaker->SetClip(audio_test::ToneClip(2.0));
  speaker->SetLoop(true);
  speaker->Play();
  engine.Frame();
  ASSERT_TRUE(audio->IsAudible());
  lost = true;
  engine.Frame();
  EXPECT_FALSE(audio->IsAudible());
  // Taken after the loss, so the difference is time kept without a device: 30 frames of 1/60 s
  // make 0.5. The 2.0 s clip has not come round to its start by then, so looping does not disturb
  // the subtraction.
  const double before = speaker->time();
  for (int i = 0; i < 30; ++i) engine.Frame();
  EXPECT_TRUE(speaker->isPlaying());
  EXPECT_NEAR(speaker->time() - before, 0.5, 1e-3);
}
}  // namespace
