#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../LogCapture.h"
#include "platform/Log.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"

namespace audio_test {

using test_support::LogCapture;

// A clip's samples as a vector, to compare clips with a readable failure.
inline std::vector<int16_t> Pcm(const AudioClip& clip) { return {clip.Samples().begin(), clip.Samples().end()}; }

// A mono clip of the given length whose samples count up (sample i is i modulo 32768), so a
// rendered value tells which clip frame it came from.
inline std::shared_ptr<const AudioClip> RampClip(int64_t frames, const std::string& name = "ramp") {
  std::vector<int16_t> s(static_cast<size_t>(frames));
  for (int64_t i = 0; i < frames; ++i) s[static_cast<size_t>(i)] = static_cast<int16_t>(i % 32768);
  return std::make_shared<const AudioClip>(name, 1, std::move(s));
}

// A mono 1 kHz tone of the given length at half scale.
inline std::shared_ptr<const AudioClip> ToneClip(double seconds, const std::string& name = "tone") {
  const int64_t frames = static_cast<int64_t>(std::llround(seconds * AudioClip::SAMPLE_RATE));
  std::vector<int16_t> s(static_cast<size_t>(frames));
  for (int64_t i = 0; i < frames; ++i)
    s[static_cast<size_t>(i)] = static_cast<int16_t>(
        16000 * std::sin(2 * 3.14159265358979 * 1000.0 * static_cast<double>(i) / AudioClip::SAMPLE_RATE));
  return std::make_shared<const AudioClip>(name, 1, std::move(s));
}

// Root mean square of a clip over all channels, in -1..1 units.
inline double Rms(const AudioClip& clip, int64_t from = 0, int64_t to = -1) {
  if (to < 0) to = clip.FrameCount();
  double sum = 0.0;
  for (int64_t i = from; i < to; ++i)
    for (int c = 0; c < clip.Channels(); ++c) sum += static_cast<double>(clip.Sample(i, c)) * clip.Sample(i, c);
  const double n = static_cast<double>((to - from) * clip.Channels());
  return n > 0 ? std::sqrt(sum / n) : 0.0;
}

// An output that writes down what it is told, to check what a source asks of a real device.
class RecordingOutput : public AudioOutput {
 public:
  struct Call {
    std::string what;
    VoiceId voice = NO_VOICE;
    double seconds = 0.0;
    float value = 0.0f;
    bool loop = false;
  };
  explicit RecordingOutput(std::vector<Call>* sink) : calls(sink) {}
  VoiceId Start(std::shared_ptr<const AudioClip> /*clip*/, const VoiceStart& start) override {
    calls->push_back({"Start", ++lastVoice, start.startSeconds, start.volume, start.loop});
    calls->push_back({"StartPitch", lastVoice, 0.0, start.pitch, start.loop});
    lastStart = start;
    return lastVoice;
  }
  void SetVolume(VoiceId v, float volume) override { calls->push_back({"SetVolume", v, 0.0, volume}); }
  void SetPitch(VoiceId v, float pitch) override { calls->push_back({"SetPitch", v, 0.0, pitch}); }
  void SetLoop(VoiceId v, bool loop) override { calls->push_back({"SetLoop", v, 0.0, 0.0f, loop}); }
  void Pause(VoiceId v) override { calls->push_back({"Pause", v}); }
  void Resume(VoiceId v) override { calls->push_back({"Resume", v}); }
  void Stop(VoiceId v, float fadeSeconds = 0.0f) override { calls->push_back({"Stop", v, fadeSeconds}); }
  void SetBusGain(AudioBus bus, float gain) override { busGains[static_cast<size_t>(bus)] = gain; }
  VoiceStart lastStart;
  float busGains[2] = {1.0f, 1.0f};
  int ActiveVoices() const override { return 0; }
  bool IsAudible() const override { return true; }

 private:
  std::vector<Call>* calls;
  VoiceId lastVoice = NO_VOICE;
};

}  // namespace audio_test
