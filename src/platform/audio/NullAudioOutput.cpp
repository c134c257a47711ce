/*
 * Mixes audio into a growing buffer in step with elapsed time, so a run can be heard back without
 * a device.
 */
#include "platform/audio/NullAudioOutput.h"

#include <cmath>

std::unique_ptr<NullAudioOutput> NullAudioOutput::Capturing() {
  auto out = std::make_unique<NullAudioOutput>();
  out->mixer = std::make_unique<AudioMixer>(CAPTURE_RATE, 2);
  return out;
}

void NullAudioOutput::Update(double elapsedSeconds) {
  if (!mixer) return;
  if (std::isfinite(elapsedSeconds) && elapsedSeconds > 0.0) {
    // The fraction of a frame is carried over: 0.001 s is 44.1 frames, so 44 are mixed and 0.1
    // waits.
    pendingFrames += elapsedSeconds * CAPTURE_RATE;
    const int frames = static_cast<int>(pendingFrames);
    pendingFrames -= frames;
    Mix(frames);
  }
  mixer->Update();
}

void NullAudioOutput::Mix(int frames) {
  if (!mixer || frames <= 0) return;
  const size_t at = capture.size();
  capture.resize(at + static_cast<size_t>(frames) * 2);
  mixer->Render(capture.data() + at, frames);
}

std::vector<int16_t> NullAudioOutput::TakeCapture() {
  std::vector<int16_t> taken;
  taken.swap(capture);
  return taken;
}
