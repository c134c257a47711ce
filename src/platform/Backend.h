#pragma once
#include <memory>
#include <string>

struct EngineOptions;

// The outside world of one run: a window with real time and input (sdl/), or none at all on a
// virtual clock (null/). New backends copy null/NullBackend as their template.
class Backend {
 public:
  virtual ~Backend() = default;
  virtual bool Init(const EngineOptions& options, std::string* error) = 0;
  virtual void Shutdown() = 0;
  // Reads window and input events into Input; returns false once the user closed the window.
  virtual bool PollEvents() = 0;
  // Monotonic seconds; the null backend's clock moves only in WaitForNextFrame.
  virtual double NowSeconds() = 0;
  // Paces the loop: sleeps until a frame of frameSeconds has passed since the last call.
  virtual void WaitForNextFrame(double frameSeconds) = 0;
  virtual bool IsHeadless() const = 0;
  // Pixel size of the window, or of the offscreen target in headless runs.
  virtual int Width() const = 0;
  virtual int Height() const = 0;

  // Hands the address to the system's browser; false when it could not. The null backend opens
  // nothing and only logs the address.
  virtual bool OpenUrl(const std::string& url) = 0;

  static std::unique_ptr<Backend> CreateNull();
  static std::unique_ptr<Backend> CreateSdl();
};
