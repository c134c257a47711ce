/*
 * Keeps a clip's playback state and mirrors it to a voice on the current output. Position advances
 * from frame time in Advance and is not read back from the voice, so a source plays on, and ends,
 * even when no voice was granted. SetState passes changes to AudioSystem, which then calls Advance
 * only on playing sources. Volume, pitch and loop are stored here as well as sent on, so a
 * replacement voice starts with them.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/audio/AudioSystem.h"

namespace {
AudioOutput* CurrentOutput() {
  AudioSystem* system = AudioSystem::Current();
  return system ? &system->Output() : nullptr;
}
}  // namespace

void AudioSource::SetClip(std::shared_ptr<const AudioClip> newClip) {
  if (newClip == currentClip) return;
  Stop();
  currentClip = std::move(newClip);
  warnedNoClip = false;
}

void AudioSource::Play(float fadeInSeconds) {
  if (!currentClip) {
    if (!warnedNoClip) Log::Error("AudioSource '" + Name() + "': Play without a clip");
    warnedNoClip = true;
    return;
  }
  if (!isActiveAndEnabled()) {
    if (!warnedInactive) Log::Error("AudioSource '" + Name() + "': an inactive source does not play");
    warnedInactive = true;
    return;
  }
  // StopVoice rather than Stop, so a restart doesn't take the source off the system's playing list
  // and put it back.
  StopVoice();
  SetState(State::PLAYING);
  position = 0.0;
  StartVoice(fadeInSeconds);
}

void AudioSource::Stop(float fadeOutSeconds) {
  StopVoice(fadeOutSeconds);
  SetState(State::STOPPED);
  position = 0.0;
}

void AudioSource::Pause() {
  if (state != State::PLAYING) return;
  SetState(State::PAUSED);
  if (AudioOutput* out = CurrentOutput()) out->Pause(voice);
}

void AudioSource::UnPause() {
  if (state != State::PAUSED) return;
  SetState(State::PLAYING);
  AudioOutput* out = CurrentOutput();
  // The voice is gone if SetTime or an output swap came during the pause; a new one then starts at
  // the held position.
  if (voice != AudioOutput::NO_VOICE && out)
    out->Resume(voice);
  else
    StartVoice();
}

void AudioSource::SetVolume(float value) {
  if (std::isnan(value)) return;
  currentVolume = std::clamp(value, 0.0f, 1.0f);
  if (AudioOutput* out = CurrentOutput()) out->SetVolume(voice, currentVolume);
}

void AudioSource::SetPitch(float value) {
  if (std::isnan(value)) return;
  currentPitch = std::clamp(value, MIN_PITCH, MAX_PITCH);
  if (AudioOutput* out = CurrentOutput()) out->SetPitch(voice, currentPitch);
}

void AudioSource::SetLoop(bool value) {
  looping = value;
  if (AudioOutput* out = CurrentOutput()) out->SetLoop(voice, looping);
}

void AudioSource::SetTime(double seconds) {
  if (!std::isfinite(seconds)) return;
  const double length = currentClip ? currentClip->LengthSeconds() : 0.0;
  position = std::clamp(seconds, 0.0, length);
  if (state == State::STOPPED) return;
  // Clearing the id also makes a later UnPause start a voice at the new position instead of
  // resuming the old one.
  StopVoice();
  if (state == State::PLAYING) StartVoice();  // a paused source starts its new voice on UnPause
}

void AudioSource::SetState(State next) {
  if (next == state) return;
  state = next;
  if (AudioSystem* system = AudioSystem::Current()) system->SetPlaying(this, state == State::PLAYING);
}

void AudioSource::Advance(double seconds) {
  // Written as a negated comparison so that NaN is turned away too.
  if (state != State::PLAYING || !currentClip || !(seconds > 0.0)) return;
  position += seconds * currentPitch;
  const double length = currentClip->LengthSeconds();
  if (position < length) return;
  // Keeps the overshoot: 3.25 s in a 3 s clip goes on at 0.25 s. The length check avoids a
  // remainder by zero.
  if (looping && length > 0.0)
    position = std::fmod(position, length);
  else
    Stop();
}

void AudioSource::RestartVoice() {
  // Forgotten without a Stop, as the id belongs to the previous output and could name another
  // voice on the new one.
  voice = AudioOutput::NO_VOICE;
  if (state == State::PLAYING) StartVoice();
}

void AudioSource::OnEnable() {
  // Register comes before Play, because SetPlaying ignores sources that haven't signed in.
  if (AudioSystem* system = AudioSystem::Current()) system->Register(this);
  if (playOnAwake && currentClip) Play();
}

void AudioSource::OnDisable() {
  Stop();
  if (AudioSystem* system = AudioSystem::Current()) system->Unregister(this);
}

void AudioSource::OnDestroy() { Stop(); }

AudioSource::~AudioSource() {
  StopVoice();
  // The system holds raw pointers, so the source must be off its lists before it goes.
  if (AudioSystem* system = AudioSystem::Current()) system->Unregister(this);
}

void AudioSource::SetBus(AudioBus bus) { mixBus = bus; }

void AudioSource::StartVoice(float fadeInSeconds) {
  AudioOutput* out = CurrentOutput();
  if (!out) return;
  VoiceStart start;
  start.startSeconds = position;
  start.loop = looping;
  start.volume = currentVolume;
  start.pitch = currentPitch;
  start.bus = mixBus;
  start.ducksMusic = ducksMusic;
  start.fadeInSeconds = fadeInSeconds;
  // Overwrites the id without stopping an earlier voice, so callers clear that first. NO_VOICE
  // leaves the source playing silently.
  voice = out->Start(currentClip, start);
}

void AudioSource::StopVoice(float fadeOutSeconds) {
  if (voice == AudioOutput::NO_VOICE) return;
  if (AudioOutput* out = CurrentOutput()) out->Stop(voice, fadeOutSeconds);
  // A fading voice is left to the output, and later setters no longer reach it.
  voice = AudioOutput::NO_VOICE;
}
