/*
 * Implements Backend without a display, sound or wall clock. The clock advances solely by the
 * frame lengths given to WaitForNextFrame, so NowSeconds stays put for the whole of a frame, and
 * PollEvents always asks to go on, which leaves ending a run to the caller.
 */
#include "platform/Backend.h"
#include "platform/Log.h"
#include "platform/Engine.h"

namespace {
// No window, no sound; time moves one frame per WaitForNextFrame, so a run is reproducible.
class NullBackend : public Backend {
 public:
  bool Init(const EngineOptions& options, std::string* /*error*/) override {
    width = options.width;
    height = options.height;
    return true;
  }
  void Shutdown() override {}
  bool PollEvents() override { return true; }
  double NowSeconds() override { return virtualSeconds; }
  void WaitForNextFrame(double frameSeconds) override { virtualSeconds += frameSeconds; }
  bool IsHeadless() const override { return true; }
  bool OpenUrl(const std::string& url) override {
    Log::Info("OpenURL (headless, not opened): " + url);
    // False tells the caller that no page was opened.
    return false;
  }
  int Width() const override { return width; }
  int Height() const override { return height; }

 private:
  double virtualSeconds = 0.0;
  int width = 1280;
  int height = 720;
};
}  // namespace

std::unique_ptr<Backend> Backend::CreateNull() { return std::make_unique<NullBackend>(); }
