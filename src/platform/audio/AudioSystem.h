#pragma once
#include <array>
#include <memory>
#include <vector>

#include "platform/EngineSystem.h"
#include "platform/audio/AudioOutput.h"

class AudioSource;

// The engine's audio. A windowed run opens the sound device (SdlAudioOutput); without a device,
// or once the device goes away mid-game, it logs one line and goes on silent. A headless run never touches SDL audio (NullAudioOutput).
// Either way every AudioSource keeps its state and moves with the unscaled frame time.
class AudioSystem : public EngineSystem {
 public:
  static constexpr int ORDER = 50;  // after input and physics, before drawing and the interface

  AudioSystem();
  ~AudioSystem() override;

  // The audio system of the running engine, or null.
  static AudioSystem* Current() { return current; }

  void OnStart(const EngineOptions& options) override;
  void PreUpdate() override;       // moves every active source by the unscaled frame time
  void PostLateUpdate() override;  // lets the output reclaim finished voices

  AudioOutput& Output() { return *output; }
  bool IsAudible() const { return output->IsAudible(); }
  // Swaps the output (null: the silent one). Playing sources go on on the new one from where they
  // are; paused ones when they unpause. Tests use it to watch what a device would be told.
  void SetOutput(std::unique_ptr<AudioOutput> output);

  // The switch and volume of a bus, 0..1 on top of its mixing level; kept across output swaps.
  void SetBusGain(AudioBus bus, float gain);
  float BusGain(AudioBus bus) const { return busGains[static_cast<size_t>(bus)]; }

  // Active sources sign in and out (AudioSource does this itself).
  void Register(AudioSource* source);
  void Unregister(AudioSource* source);
  // A signed-in source starts or stops playing: only playing ones move each frame, and a race
  // has far more sources waiting than playing.
  void SetPlaying(AudioSource* source, bool playing);

 private:
  static inline AudioSystem* current = nullptr;
  std::unique_ptr<AudioOutput> output;
  std::vector<AudioSource*> sources;
  std::vector<AudioSource*> playing;
  std::vector<AudioSource*> advancing;  // this frame's copy: a source may stop while it moves
  std::array<float, 2> busGains{1.0f, 1.0f};
};
