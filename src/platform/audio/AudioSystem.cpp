#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/NullAudioOutput.h"
#include "platform/audio/SdlAudioOutput.h"

REGISTER_ENGINE_SYSTEM(AudioSystem, AudioSystem::ORDER);

AudioSystem::AudioSystem() : output(std::make_unique<NullAudioOutput>()) { current = this; }

AudioSystem::~AudioSystem() {
  for (AudioSource* s : sources) s->DropVoice();
  output.reset();
  if (current == this) current = nullptr;
}

void AudioSystem::OnStart(const EngineOptions& options) {
  current = this;
  Engine* engine = Engine::Instance();
  if (options.headless || (engine && engine->GetBackend().IsHeadless())) return;
  std::string error;
  std::unique_ptr<SdlAudioOutput> device = SdlAudioOutput::Open(&error);
  if (!device) {
    Log::Info("Audio: " + error + "; the game runs without sound");
    return;
  }
  Log::Info("Audio: " + std::to_string(device->DeviceRate()) + " Hz, " + std::to_string(device->DeviceChannels()) +
            " channels");
  SetOutput(std::move(device));
  ClipLibrary::BuildEffects();  // now rather than as a hitch the first time each sound plays
}

void AudioSystem::PreUpdate() {
  // Advance never signs a source in or out, so the list holds still.
  for (size_t i = 0; i < sources.size(); ++i) sources[i]->Advance(Time::unscaledDeltaTime);
}

void AudioSystem::PostLateUpdate() {
  if (output->IsLost()) {
    Log::Info("Audio: the sound device has gone; the game goes on without sound");
    SetOutput(nullptr);
  }
  output->Update(Time::unscaledDeltaTime);
}

void AudioSystem::SetOutput(std::unique_ptr<AudioOutput> newOutput) {
  if (!newOutput) newOutput = std::make_unique<NullAudioOutput>();
  for (AudioSource* s : sources) s->DropVoice();
  output = std::move(newOutput);
  for (size_t bus = 0; bus < busGains.size(); ++bus) output->SetBusGain(static_cast<AudioBus>(bus), busGains[bus]);
  for (AudioSource* s : sources) s->RestartVoice();
}

void AudioSystem::SetBusGain(AudioBus bus, float gain) {
  if (std::isnan(gain)) return;
  busGains[static_cast<size_t>(bus)] = std::clamp(gain, 0.0f, 1.0f);
  output->SetBusGain(bus, busGains[static_cast<size_t>(bus)]);
}

void AudioSystem::Register(AudioSource* source) {
  if (std::find(sources.begin(), sources.end(), source) == sources.end()) sources.push_back(source);
}

void AudioSystem::Unregister(AudioSource* source) {
  sources.erase(std::remove(sources.begin(), sources.end(), source), sources.end());
}
