#include "platform/audio/SdlAudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/Log.h"

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(std::string* error) {
  auto fail = [error](const std::string& why) {
    if (error) *error = why + ": " + SDL_GetError();
    return nullptr;
  };
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail("cannot start SDL audio");
  if (Mix_OpenAudio(AudioClip::SAMPLE_RATE, AUDIO_S16SYS, 2, DEVICE_BUFFER_FRAMES) != 0) {
    auto result = fail("cannot open the sound device");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return result;
  }
  int rate = 0, deviceChannelCount = 0;
  Uint16 format = 0;
  // The mixer may pick another rate or channel count; the voices resample to whatever it is.
  if (!Mix_QuerySpec(&rate, &format, &deviceChannelCount) || format != AUDIO_S16SYS || rate <= 0 ||
      deviceChannelCount <= 0) {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (error) *error = "the sound device does not take 16-bit samples";
    return nullptr;
  }
  std::unique_ptr<SdlAudioOutput> out(new SdlAudioOutput());
  out->deviceRate = rate;
  out->deviceChannels = deviceChannelCount;
  Mix_AllocateChannels(CHANNELS);
  out->carrierBytes.assign(static_cast<size_t>(DEVICE_BUFFER_FRAMES) * deviceChannelCount * 2, 0);
  out->carrier = Mix_QuickLoad_RAW(out->carrierBytes.data(), static_cast<Uint32>(out->carrierBytes.size()));
  if (!out->carrier) {
    if (error) *error = std::string("cannot make the carrier chunk: ") + Mix_GetError();
    return nullptr;  // the destructor closes the mixer
  }
  for (int i = 0; i < CHANNELS; ++i) {
    auto channel = std::make_unique<Channel>();
    channel->index = i;
    channel->outRate = rate;
    channel->outChannels = deviceChannelCount;
    out->channels.push_back(std::move(channel));
  }
  return out;
}

SdlAudioOutput::~SdlAudioOutput() {
  Mix_HaltChannel(-1);  // removes the effects: no callback touches a voice after this
  for (auto& c : channels) c->voice.Release();
  if (carrier) Mix_FreeChunk(carrier);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::RenderEffect(int /*channel*/, void* stream, int bytes, void* channelData) {
  auto* c = static_cast<Channel*>(channelData);
  const int frames = bytes / (2 * c->outChannels);
  c->voice.Render(static_cast<int16_t*>(stream), frames, c->outChannels, c->outRate);
}

AudioOutput::VoiceId SdlAudioOutput::Start(std::shared_ptr<const AudioClip> clip, double startSeconds, bool loop,
                                           float volume, float pitch) {
  if (!clip || clip->FrameCount() == 0) return NO_VOICE;
  Channel* free = nullptr;
  for (auto& c : channels)
    if (!c->busy) {
      free = c.get();
      break;
    }
  if (!free) {
    if (!reportedFull)
      Log::Error("Audio: all " + std::to_string(CHANNELS) + " channels busy; '" + clip->Name() + "' is not heard");
    reportedFull = true;
    return NO_VOICE;
  }
  // The channel is idle, so no callback runs on this voice; the mixer's lock in the calls below
  // publishes Begin's writes to the audio thread.
  Mix_HaltChannel(free->index);
  free->voice.Begin(std::move(clip), startSeconds, loop, volume, pitch);
  Mix_Volume(free->index, MIX_MAX_VOLUME);
  if (!Mix_RegisterEffect(free->index, &SdlAudioOutput::RenderEffect, nullptr, free) ||
      Mix_PlayChannel(free->index, carrier, -1) < 0) {
    Log::Error(std::string("Audio: cannot start a channel: ") + Mix_GetError());
    Mix_HaltChannel(free->index);
    Mix_UnregisterAllEffects(free->index);
    free->voice.Release();
    return NO_VOICE;
  }
  free->busy = true;
  ++free->generation;
  reportedFull = false;
  return (static_cast<VoiceId>(free->generation) << 8) | static_cast<VoiceId>(free->index + 1);
}

SdlAudioOutput::Channel* SdlAudioOutput::Find(VoiceId voice) {
  const int index = static_cast<int>(voice & 0xFF) - 1;
  if (index < 0 || index >= static_cast<int>(channels.size())) return nullptr;
  Channel* c = channels[static_cast<size_t>(index)].get();
  return c->busy && c->generation == static_cast<uint32_t>(voice >> 8) ? c : nullptr;
}

void SdlAudioOutput::SetVolume(VoiceId voice, float volume) {
  if (Channel* c = Find(voice)) c->voice.SetVolume(volume);
}
void SdlAudioOutput::SetPitch(VoiceId voice, float pitch) {
  if (Channel* c = Find(voice)) c->voice.SetPitch(pitch);
}
void SdlAudioOutput::SetLoop(VoiceId voice, bool loop) {
  if (Channel* c = Find(voice)) c->voice.SetLoop(loop);
}
void SdlAudioOutput::Pause(VoiceId voice) {
  if (Channel* c = Find(voice)) c->voice.Pause();
}
void SdlAudioOutput::Resume(VoiceId voice) {
  if (Channel* c = Find(voice)) c->voice.Resume();
}
void SdlAudioOutput::Stop(VoiceId voice) {
  if (Channel* c = Find(voice)) c->voice.Stop();
}

void SdlAudioOutput::Update() {
  for (auto& c : channels) {
    if (!c->busy || !c->voice.Finished()) continue;
    Mix_HaltChannel(c->index);  // also removes the effect
    c->voice.Release();
    c->busy = false;
  }
}

int SdlAudioOutput::ActiveVoices() const {
  int n = 0;
  for (const auto& c : channels) n += c->busy ? 1 : 0;
  return n;
}
