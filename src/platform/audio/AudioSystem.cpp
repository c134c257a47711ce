/*
 * Owns the audio output and drives the sources signed in with it. PreUpdate moves the playing
 * sources, and PostLateUpdate replaces a lost device before letting the output reclaim voices.
 * Between construction and destruction output is never null, so callers use it unchecked; a silent
 * output fills in where there is no device.
 */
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
  // Ids are dropped before the output dies, so a source that outlives the system holds none.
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
  // Goes through SetOutput so that bus gains already set and sources already playing carry over to
  // the device.
  SetOutput(std::move(device));
  ClipLibrary::BuildEffects();  // now rather than as a hitch the first time each sound plays
}

void AudioSystem::PreUpdate() {
  // Advance may stop a source, which erases it from playing and would invalidate a loop over that
  // list.
  advancing.assign(playing.begin(), playing.end());
  for (AudioSource* s : advancing) s->Advance(Time::unscaledDeltaTime);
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
  // Gains go in before the voices restart, since a new output knows nothing of the player's
  // settings.
  for (size_t bus = 0; bus < busGains.size(); ++bus) output->SetBusGain(static_cast<AudioBus>(bus), busGains[bus]);
  for (AudioSource* s : sources) s->RestartVoice();
}

void AudioSystem::SetBusGain(AudioBus bus, float gain) {
  if (std::isnan(gain)) return;
  busGains[static_cast<size_t>(bus)] = std::clamp(gain, 0.0f, 1.0f);
  output->SetBusGain(bus, busGains[static_cast<size_t>(bus)]);
}

void AudioSystem::Register(AudioSource* source) {
  // A double entry would make SetOutput restart the source twice and leave the first voice
  // sounding with no owner.
  if (std::find(sources.begin(), sources.end(), source) == sources.end()) sources.push_back(source);
  if (source->isPlaying()) SetPlaying(source, true);
}

void AudioSystem::Unregister(AudioSource* source) {
  sources.erase(std::remove(sources.begin(), sources.end(), source), sources.end());
  playing.erase(std::remove(playing.begin(), playing.end(), source), playing.end());
}

void AudioSystem::SetPlaying(AudioSource* source, bool nowPlaying) {
  const auto at = std::find(playing.begin(), playing.end(), source);
  if (!nowPlaying) {
    if (at != playing.end()) playing.erase(at);
    return;
  }
  // Only signed-in sources are added, as Unregister is what takes the pointer out again.
  if (at == playing.end() && std::find(sources.begin(), sources.end(), source) != sources.end())
    playing.push_back(source);
}
