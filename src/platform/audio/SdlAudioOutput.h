#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioVoice.h"

struct Mix_Chunk;

// The sound device through SDL2_mixer. Every voice holds one mixer channel that plays a silent
// carrier chunk forever; an effect on the channel replaces the carrier with the voice's clip,
// resampled at its current pitch (AudioVoice). So pitch changes are smooth, loops have no seam and
// the mixer still does the mixing. A voice gives its channel back once it has faded out.
class SdlAudioOutput : public AudioOutput {
 public:
  static constexpr int CHANNELS = 32;                // voices that can sound at once
  static constexpr int DEVICE_BUFFER_FRAMES = 1024;  // about 23 ms at 44.1 kHz

  // Starts SDL's audio subsystem and opens the mixer. Null, with the reason in error, when there
  // is no usable sound device.
  static std::unique_ptr<SdlAudioOutput> Open(std::string* error);
  ~SdlAudioOutput() override;  // halts everything and closes the device

  VoiceId Start(std::shared_ptr<const AudioClip> clip, double startSeconds, bool loop, float volume,
                float pitch) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetPitch(VoiceId voice, float pitch) override;
  void SetLoop(VoiceId voice, bool loop) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void Stop(VoiceId voice) override;
  void Update() override;
  int ActiveVoices() const override;
  bool IsAudible() const override { return true; }

  int DeviceRate() const { return deviceRate; }          // frames per second
  int DeviceChannels() const { return deviceChannels; }  // 1 mono, 2 stereo, more for surround

 private:
  struct Channel {
    AudioVoice voice;
    int index = 0;
    int outRate = 0;
    int outChannels = 0;
    uint32_t generation = 0;
    bool busy = false;
  };
  SdlAudioOutput() = default;
  static void RenderEffect(int channel, void* stream, int bytes, void* channelData);
  Channel* Find(VoiceId voice);

  std::vector<std::unique_ptr<Channel>> channels;  // stable addresses: the effects hold them
  std::vector<uint8_t> carrierBytes;
  Mix_Chunk* carrier = nullptr;
  int deviceRate = 0;
  int deviceChannels = 0;
  bool reportedFull = false;
};
