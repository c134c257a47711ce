#include "sound/IndividualSound.h"

#include "platform/GameObject.h"
#include "platform/audio/AudioSource.h"
#include "sound/SoundManager.h"

void IndividualSound::Awake() {
  if (!audioSource) audioSource = GetComponent<AudioSource>();
}

void IndividualSound::Update() {
  if (isMusic && !SoundManager::IsOnMusic()) Pause();
}

void IndividualSound::Play() {
  AudioSource* source = audioSource.Get();
  if (!source || !SoundManager::IsOnSound() || source->isPlaying()) return;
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
