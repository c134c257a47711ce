#pragma once
#include "platform/audio/AudioOutput.h"

// Headless runs and machines without a sound device: accepts everything, plays nothing.
class NullAudioOutput : public AudioOutput {
 public:
  VoiceId Start(std::shared_ptr<const AudioClip> clip, double startSeconds, bool loop, float volume,
                float pitch) override;
  void SetVolume(VoiceId /*voice*/, float /*volume*/) override {}
  void SetPitch(VoiceId /*voice*/, float /*pitch*/) override {}
  void SetLoop(VoiceId /*voice*/, bool /*loop*/) override {}
  void Pause(VoiceId /*voice*/) override {}
  void Resume(VoiceId /*voice*/) override {}
  void Stop(VoiceId /*voice*/) override {}
  int ActiveVoices() const override { return 0; }
  bool IsAudible() const override { return false; }
};
