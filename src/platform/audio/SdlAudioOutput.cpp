#include "platform/audio/SdlAudioOutput.h"

#include <SDL.h>

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = std::string("cannot start SDL audio: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlAudioOutput> out(new SdlAudioOutput());
  SDL_AudioSpec want{}, have{};
  want.freq = AudioClip::SAMPLE_RATE;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = DEVICE_BUFFER_FRAMES;
  want.callback = &SdlAudioOutput::Callback;
  want.userdata = out.get();
  // The device may pick another rate or channel count; the mixer renders whatever it is.
  out->device = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                    SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (out->device == 0 || have.freq <= 0 || have.channels == 0) {
    if (error) *error = std::string("cannot open the sound device: ") + SDL_GetError();
    if (out->device != 0) SDL_CloseAudioDevice(out->device);
    out->device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  out->deviceRate = have.freq;
  out->deviceChannels = have.channels;
  out->mixer = std::make_unique<AudioMixer>(have.freq, have.channels);
  SDL_PauseAudioDevice(out->device, 0);
  return out;
}

bool SdlAudioOutput::IsLost() const {
  // SDL stops a device that disappears and never starts it again.
  return device == 0 || SDL_GetAudioDeviceStatus(device) == SDL_AUDIO_STOPPED;
}

SdlAudioOutput::~SdlAudioOutput() {
  if (device != 0) {
    SDL_CloseAudioDevice(device);  // waits for a callback in progress; none runs after this
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void SdlAudioOutput::Callback(void* self, uint8_t* stream, int bytes) {
  auto* out = static_cast<SdlAudioOutput*>(self);
  const int frames = bytes / (2 * out->deviceChannels);
  out->mixer->Render(reinterpret_cast<int16_t*>(stream), frames);
}
