#pragma once
#include <string>
#include <vector>

#include "platform/Math.h"

enum class KeyCode {
  NONE, LEFT, RIGHT, UP, DOWN, A, D, W, S, SPACE, RETURN, ESCAPE, BACKSPACE, DELETE_KEY, TAB, MENU,
  HOME, END, F1, F2, F3, F11, F12,
  // Gamepad buttons without a keyboard twin. The pad's D-pad arrives as the arrow keys and its
  // Back button as ESCAPE, the back key.
  PAD_A, PAD_B, PAD_START, PAD_LEFT_TRIGGER, PAD_RIGHT_TRIGGER,
  COUNT
};

// Who holds a key down. A key is held while any source holds it, so letting go of the keyboard's
// arrow does not release the pad's D-pad.
enum class KeySource : unsigned { KEYBOARD = 1, GAMEPAD = 2 };

// One press, move or release of a mouse button or a finger. Positions are window pixels with
// the origin at the top left.
struct PointerEvent {
  enum class Type { DOWN, MOVE, UP };
  Type type = Type::DOWN;
  int pointerId = 0;  // 0 the mouse, 1.. fingers
  Vector2 position;
};

// Keyboard and pointer state of the current frame. Backends feed it; tests may feed it too.
// Whatever is pushed between two frames (a test before engine.Frame()) belongs to the next
// frame; what the backend pushes while polling belongs to the frame being run.
class Input {
 public:
  static constexpr float KEY_REPEAT_DELAY = 0.5f;      // seconds a key is held before it repeats
  static constexpr float KEY_REPEAT_INTERVAL = 0.05f;  // seconds between repeats

  static bool GetKey(KeyCode key);      // held
  static bool GetKeyDown(KeyCode key);  // went down this frame
  static bool GetKeyUp(KeyCode key);    // went up this frame
  // Went down this frame, or is held and repeats this frame (for text editing keys).
  static bool GetKeyRepeat(KeyCode key);
  static void SetKey(KeyCode key, bool down, KeySource source = KeySource::KEYBOARD);
  // Lets go of every key the source holds (the window lost focus, the pad was unplugged).
  static void ReleaseAll(KeySource source);

  // True on the frame the window lost the keyboard focus.
  static bool WindowFocusLost();
  static void NotifyWindowFocusLost();

  static const std::vector<PointerEvent>& PointerEvents();  // this frame's, in order
  static void PushPointer(PointerEvent e);
  static Vector2 PointerPosition();  // last known, window pixels
  static bool PointerHeld();

  static const std::string& TextTyped();  // text entered this frame (UTF-8)
  static void PushText(const std::string& text);

  // Mouse wheel movement this frame in notches: x to the right, y away from the user.
  static Vector2 WheelDelta();
  static void PushWheel(Vector2 notches);

  // The engine calls this at the start of each frame, before the backend adds the new events.
  static void BeginFrame();
  // Called once a frame has been run: this frame's events are used up.
  static void EndFrame();
  static void Reset();
};
