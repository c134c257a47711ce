#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/MixerOutput.h"

// The sound device through SDL: one device callback pulls the whole mix from AudioMixer, so the
// buses, the ducking and the limiter sit between every voice and the speakers.
class SdlAudioOutput : public MixerOutput {
 public:
  static constexpr int CHANNELS = AudioMixer::VOICES;  // voices that can sound at once
  static constexpr int DEVICE_BUFFER_FRAMES = 1024;    // about 23 ms at 44.1 kHz

  // Starts SDL's audio subsystem and opens the device. Null, with the reason in error, when there
  // is no usable sound device.
  static std::unique_ptr<SdlAudioOutput> Open(std::string* error);
  ~SdlAudioOutput() override;  // stops the callback and closes the device

  bool IsAudible() const override { return true; }
  bool IsLost() const override;

  int DeviceRate() const { return deviceRate; }          // frames per second
  int DeviceChannels() const { return deviceChannels; }  // 1 mono, 2 stereo, more for surround

 private:
  SdlAudioOutput() = default;
  static void Callback(void* self, uint8_t* stream, int bytes);

  uint32_t device = 0;
  int deviceRate = 0;
  int deviceChannels = 0;
};
