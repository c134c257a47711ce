/*
 * Plays an object's own sound at its source's waking level times the player's volume for its kind.
 * Update picks up volume changes and pauses music once it is switched off; nothing here resumes it
 * without a new Play call.
 */
#include "sound/IndividualSound.h"

#include "platform/GameObject.h"
#include "platform/audio/AudioSource.h"
#include "sound/SoundManager.h"

void IndividualSound::Awake() {
  if (!audioSource) audioSource = GetComponent<AudioSource>();
  if (AudioSource* source = audioSource.Get()) {
    // Must be read before ApplyVolume changes the source, or the factor would be counted twice.
    baseVolume = source->volume();
    source->SetBus(isMusic ? AudioBus::MUSIC : AudioBus::EFFECTS);
  }
  ApplyVolume();
}

void IndividualSound::Update() {
  if (isMusic && !SoundManager::IsOnMusic()) Pause();
  ApplyVolume();
}

void IndividualSound::ApplyVolume() {
  AudioSource* source = audioSource.Get();
  const float factor = isMusic ? SoundManager::GetMusicVolumn() : SoundManager::GetSoundVolumn();
  // appliedFactor starts at -1, outside 0..1, so the first call always sets the volume: base 0.8
  // with factor 0.5 gives 0.4.
  if (!source || factor == appliedFactor) return;
  appliedFactor = factor;
  source->SetVolume(baseVolume * factor);
}

void IndividualSound::Play() {
  AudioSource* source = audioSource.Get();
  if (!source || !SoundManager::IsOnSound() || source->isPlaying()) return;
  ApplyVolume();
  source->Play();
}

void IndividualSound::Stop() {
  AudioSource* source = audioSource.Get();
  if (source && source->isPlaying()) source->Stop();
}

void IndividualSound::Pause() {
  AudioSource* source = audioSource.Get();
  if (source && source->isPlaying()) source->Pause();
}

void IndividualSound::Pitch(float pitch) {
  if (AudioSource* source = audioSource.Get()) source->SetPitch(pitch);
}

float IndividualSound::Pitch() const {
  AudioSource* source = audioSource.Get();
  return source ? source->pitch() : 1.0f;
}

bool IndividualSound::IsPlaying() const {
  AudioSource* source = audioSource.Get();
  return source && source->isPlaying();
}
