#include "sound/Sound.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipLibrary.h"

namespace {
bool SomeoneListens() {
  AudioSystem* system = AudioSystem::Current();
  return system && system->IsAudible();
}

constexpr float LATE_START_FADE_SECONDS = 0.5f;  // music that was synthesised meanwhile eases in
}  // namespace

void Sound::Awake() {
  if (AudioSource* source = audio.Get()) {
    startVolume = source->volume();
    source->SetBus(isMusic ? AudioBus::MUSIC : AudioBus::EFFECTS);
  }
  // Plays at its base volume until the player's volumes are applied.
  currentVolumn = startVolume;
}

void Sound::Update() {
  if (!waiting) return;
  AudioSource* source = audio.Get();
  if (!source) {
    waiting = false;
    return;
  }
  auto clip = ClipLibrary::GetWhenReady(clipName);
  if (!clip) return;
  waiting = false;
  source->SetClip(std::move(clip));
  source->SetVolume(currentVolumn);
  source->Play(std::max(waitingFade, LATE_START_FADE_SECONDS));
}

void Sound::ApplyVolumn(float factor) {
  AudioSource* source = audio.Get();
  if (!source) return;
  // A base of 0 means the layout left the level to the source: take what it has now.
  if (startVolume == 0.0f) startVolume = source->volume();
  currentVolumn = startVolume * factor;
  source->SetVolume(currentVolumn);
}

void Sound::Play(float fadeInSeconds) {
  AudioSource* source = audio.Get();
  if (!source) return;
  waiting = false;
  if (isMusic && !clipName.empty()) {
    if (!SomeoneListens()) {
      source->SetClip(ClipLibrary::SilentLoop(clipName));
    } else if (auto clip = ClipLibrary::GetWhenReady(clipName)) {
      source->SetClip(std::move(clip));
    } else {
      source->Stop(fadeInSeconds);
      waiting = true;
      waitingFade = fadeInSeconds;
      return;
    }
  } else if (!source->clip() && !clipName.empty()) {
    source->SetClip(ClipLibrary::Get(clipName));
  }
  source->SetVolume(currentVolumn);
  source->Play(fadeInSeconds);
}

void Sound::Stop(float fadeOutSeconds) {
  waiting = false;
  AudioSource* source = audio.Get();
  if (!source) return;
  source->Stop(fadeOutSeconds);
  // The fading voice holds the clip as long as it sounds.
  if (isMusic && !clipName.empty()) source->SetClip(nullptr);
}

bool Sound::IsPlaying() const {
  AudioSource* source = audio.Get();
  return source && source->isPlaying();
}
