#pragma once
#include <cstdint>
#include <vector>

#include "platform/audio/MixerOutput.h"

// Headless runs and machines without a sound device. Silent by default: it accepts everything and
// keeps no voices. With a capture it mixes like the device would, in step with the frame time, into
// a buffer that tools and tests read: what a race sounds like, without a device.
class NullAudioOutput : public MixerOutput {
 public:
  static constexpr int CAPTURE_RATE = 44100;  // frames per second of a capture, stereo

  NullAudioOutput() = default;
  // A capturing output: mixes at CAPTURE_RATE, stereo.
  static std::unique_ptr<NullAudioOutput> Capturing();

  bool IsAudible() const override { return mixer != nullptr; }
  // Mixes the frame time's worth of audio into the capture, then reclaims finished voices.
  void Update(double elapsedSeconds) override;
  // Mixes frames stereo frames straight into the capture (tests that step the mix themselves).
  void Mix(int frames);

  // Interleaved stereo 16-bit samples since the start or the last TakeCapture.
  const std::vector<int16_t>& Capture() const { return capture; }
  std::vector<int16_t> TakeCapture();

 private:
  std::vector<int16_t> capture;
  double pendingFrames = 0.0;
};
