#include "sound/Sound.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"

void Sound::Awake() {
  if (AudioSource* source = audio.Get()) startVolume = source->volume();
  // Plays at its base volume until the player's volumes are applied.
  currentVolumn = startVolume;
}

void Sound::ApplyVolumn(float factor) {
  AudioSource* source = audio.Get();
  if (!source) return;
  // A base of 0 means the layout left the level to the source: take what it has now.
  if (startVolume == 0.0f) startVolume = source->volume();
  currentVolumn = startVolume * factor;
  source->SetVolume(currentVolumn);
}

void Sound::Play() {
  AudioSource* source = audio.Get();
  if (!source) return;
  if (!source->clip() && !clipName.empty()) source->SetClip(ClipLibrary::Get(clipName));
  source->SetVolume(currentVolumn);
  source->Play();
}

void Sound::Stop() {
  if (AudioSource* source = audio.Get()) source->Stop();
}

bool Sound::IsPlaying() const {
  AudioSource* source = audio.Get();
  return source && source->isPlaying();
}
