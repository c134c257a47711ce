#pragma once
#include <memory>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioOutput.h"

// An output that mixes with AudioMixer: the sound device and the headless capture share it, so a
// test hears what a player would. Without a mixer (a silent null output) every call does nothing.
class MixerOutput : public AudioOutput {
 public:
  VoiceId Start(std::shared_ptr<const AudioClip> clip, const VoiceStart& start) override {
    return mixer ? mixer->Start(std::move(clip), start) : NO_VOICE;
  }
  void SetVolume(VoiceId voice, float volume) override {
    if (mixer) mixer->SetVolume(voice, volume);
  }
  void SetPitch(VoiceId voice, float pitch) override {
    if (mixer) mixer->SetPitch(voice, pitch);
  }
  void SetLoop(VoiceId voice, bool loop) override {
    if (mixer) mixer->SetLoop(voice, loop);
  }
  void Pause(VoiceId voice) override {
    if (mixer) mixer->Pause(voice);
  }
  void Resume(VoiceId voice) override {
    if (mixer) mixer->Resume(voice);
  }
  void Stop(VoiceId voice, float fadeSeconds = 0.0f) override {
    if (mixer) mixer->Stop(voice, fadeSeconds);
  }
  void SetBusGain(AudioBus bus, float gain) override {
    if (mixer) mixer->SetBusGain(bus, gain);
  }
  void Update(double /*elapsedSeconds*/) override {
    if (mixer) mixer->Update();
  }
  int ActiveVoices() const override { return mixer ? mixer->ActiveVoices() : 0; }

  AudioMixer* Mixer() { return mixer.get(); }

 protected:
  std::unique_ptr<AudioMixer> mixer;
};
