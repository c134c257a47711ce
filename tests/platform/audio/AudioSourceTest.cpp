/*
 * Plays AudioSource components through engine frames of a sixtieth of a second and checks their
 * clock, their state and what they ask of the output. The base fixture makes a source with a tone
 * clip, and Frames moves its time on. The derived fixture puts a RecordingOutput into the
 * AudioSystem after the engine is set up, so each request a source makes lands in a list that the
 * tests compare in order. Tests clear that list just before the step they measure.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "../EngineFixture.h"
#include "AudioTestSupport.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"

using audio_test::LogCapture;
using audio_test::RecordingOutput;
using audio_test::ToneClip;

namespace {
// Engine time per frame as the tests count it, so 30 frames are half a second.
constexpr double FRAME = 1.0 / 60.0;

class AudioSourceTest : public EngineTest {
 protected:
  // The source comes back with its clip set but not playing. The default clip of 0.5 s lasts 30
  // frames at normal pitch.
  AudioSource* MakeSource(double clipSeconds = 0.5) {
    GameObject* o = GameObject::Create("speaker");
    AudioSource* s = o->AddComponent<AudioSource>();
    s->SetClip(ToneClip(clipSeconds));
    return s;
  }
  // Frames until the source stops by itself, or limit.
  int FramesUntilStopped(AudioSource* s, int limit = 600) {
    // The state is read after each frame, so the result is the number of frames run, counted from
    // 1. A source still playing after the last one gives -1.
    for (int i = 1; i <= limit; ++i) {
      Frames(1);
      if (!s->isPlaying()) return i;
    }
    return -1;
  }
};

// The fixture's own output is not audible, yet the clock tests below run on it: a source's time
// comes from the engine's frames and needs no device.
TEST_F(AudioSourceTest, HeadlessRunsHaveTheSilentOutput) {
  ASSERT_NE(AudioSystem::Current(), nullptr);
  EXPECT_FALSE(AudioSystem::Current()->IsAudible());
}

TEST_F(AudioSourceTest, PlayPauseUnPauseStopMoveTheClockAsExpected) {
  AudioSource* s = MakeSource(2.0);
  EXPECT_FALSE(s->isPlaying());
  Frames(10);
  EXPECT_EQ(s->time(), 0.0);  // a stopped source does not move

  s->Play();
  EXPECT_TRUE(s->isPlaying());
  Frames(30);
  EXPECT_NEAR(s->time(), 30 * FRAME, 1e-4);

  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(s->isPaused());
  Frames(30);
  EXPECT_NEAR(s->time(), 30 * FRAME, 1e-4);  // held

  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
  Frames(15);
  EXPECT_NEAR(s->time(), 45 * FRAME, 1e-4);  // goes on from where it was held

  s->Play();  // restarts from the beginning
  EXPECT_EQ(s->time(), 0.0);
  Frames(6);
  EXPECT_NEAR(s->time(), 6 * FRAME, 1e-4);

  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_FALSE(s->isPaused());
  EXPECT_EQ(s->time(), 0.0);
  s->UnPause();  // only a paused source unpauses
  EXPECT_FALSE(s->isPlaying());
  s->Pause();  // only a playing source pauses
  EXPECT_FALSE(s->isPaused());
}

TEST_F(AudioSourceTest, OneShotStopsByItselfAtItsEnd) {
  AudioSource* s = MakeSource(0.5);
  s->Play();
  const int frames = FramesUntilStopped(s);
  // 0.5 s at 60 frames a second is 30 frames. One frame either way allows for rounding in the
  // summed frame times.
  EXPECT_GE(frames, 29);
  EXPECT_LE(frames, 31);
  EXPECT_EQ(s->time(), 0.0);
  EXPECT_FALSE(s->isPaused());
}

TEST_F(AudioSourceTest, LoopingClipWrapsAroundAndKeepsPlaying) {
  AudioSource* s = MakeSource(0.5);
  s->SetLoop(true);
  s->Play();
  Frames(45);  // 0.75 s
  EXPECT_TRUE(s->isPlaying());
  // 0.75 s played less one clip length of 0.5 s leaves 0.25 s.
  EXPECT_NEAR(s->time(), 0.25, 1e-3);

  // From 0.25 s there is another 0.25 s to the end, about 15 frames. Clearing the loop flag must
  // neither stop the source at once nor let it wrap again.
  s->SetLoop(false);  // the loop ends at the next end of the clip
  const int frames = FramesUntilStopped(s);
  EXPECT_GE(frames, 14);
  EXPECT_LE(frames, 16);
}

TEST_F(AudioSourceTest, PitchIsThePlaybackRate) {
  AudioSource* s = MakeSource(0.5);
  // At double rate the 0.5 s clip is used up in 0.25 s, about 15 frames.
  s->SetPitch(2.0f);
  s->Play();
  const int frames = FramesUntilStopped(s);
  EXPECT_GE(frames, 14);
  EXPECT_LE(frames, 16);
}

TEST_F(AudioSourceTest, SoundsGoOnWhileTheGameTimeIsStopped) {
  AudioSource* s = MakeSource(2.0);
  // With the game clock at a standstill the 30 frames must still count as 0.5 s of sound, so a
  // source may not advance by scaled time.
  Time::timeScale = 0.0f;
  s->Play();
  Frames(30);
  EXPECT_NEAR(s->time(), 0.5, 1e-3);
}

TEST_F(AudioSourceTest, VolumeAndPitchAreClampedAndKept) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float set;
    float volume;  // volume after SetVolume(set), starting from 0.5
    float pitch;   // pitch after SetPitch(set), starting from 1.5
  };
  // The same input goes to both setters because their ranges differ: 2.4 is cut to 1 as a volume
  // but kept as a pitch. Zero is a valid volume, while as a pitch it is raised to MIN_PITCH. NaN
  // changes neither value.
  const Case cases[] = {
      {0.25f, 0.25f, 0.25f},
      {-1.0f, 0.0f, AudioSource::MIN_PITCH},
      {0.0f, 0.0f, AudioSource::MIN_PITCH},
      {1.0f, 1.0f, 1.0f},
      {2.4f, 1.0f, 2.4f},
      {9.0f, 1.0f, AudioSource::MAX_PITCH},
      {nan, 0.5f, 1.5f},
  };
  AudioSource* s = MakeSource();
  for (const Case& c : cases) {
    // Each case starts again from 0.5 and 1.5, since the NaN row expects exactly these to survive.
    s->SetVolume(0.5f);
    s->SetPitch(1.5f);
    s->SetVolume(c.set);
    s->SetPitch(c.set);
    EXPECT_FLOAT_EQ(s->volume(), c.volume) << "set " << c.set;
    EXPECT_FLOAT_EQ(s->pitch(), c.pitch) << "set " << c.set;
  }
  s->SetVolume(0.3f);
  s->SetPitch(1.7f);
  s->Play();
  Frames(2);
  s->Stop();
  s->Play();
  EXPECT_FLOAT_EQ(s->volume(), 0.3f);  // playing and stopping leave them alone
  EXPECT_FLOAT_EQ(s->pitch(), 1.7f);
}

TEST_F(AudioSourceTest, SetTimeSeeksInsideTheClip) {
  AudioSource* s = MakeSource(1.0);
  s->Play();
  s->SetTime(0.9);
  EXPECT_DOUBLE_EQ(s->time(), 0.9);
  // 0.1 s is left after the seek, which is 6 frames, plus one for rounding.
  EXPECT_LE(FramesUntilStopped(s), 7);
  // The source has stopped by now and still takes a new time. Times outside the clip are clamped
  // to its ends: -3 becomes 0 and 5 becomes the length, 1.0.
  s->SetTime(-3.0);
  EXPECT_EQ(s->time(), 0.0);
  s->SetTime(5.0);
  EXPECT_DOUBLE_EQ(s->time(), 1.0);
}

TEST_F(AudioSourceTest, PlayWithoutAClipDoesNothingAndSaysSoOnce) {
  LogCapture captured;
  GameObject* o = GameObject::Create("mute");
  AudioSource* s = o->AddComponent<AudioSource>();
  for (int i = 0; i < 5; ++i) s->Play();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(captured.errors.size(), 1u);
}

TEST_F(AudioSourceTest, ActivationDrivesPlayback) {
  GameObject* o = GameObject::Create("speaker");
  o->SetActive(false);
  AudioSource* s = o->AddComponent<AudioSource>();
  s->SetClip(ToneClip(1.0));
  {
    // The capture has its own block, so its count covers just this refused Play.
    LogCapture captured;
    s->Play();  // inactive sources do not play
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(captured.errors.size(), 1u);
  }
  s->playOnAwake = true;
  o->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  Frames(6);
  o->SetActive(false);  // deactivating stops and rewinds
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0);
  Frames(6);
  EXPECT_EQ(s->time(), 0.0);  // an inactive source is not moved by the frames
  o->SetActive(true);         // playOnAwake starts it again
  EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, ChangingTheClipStopsOnlyWhenItIsAnotherClip) {
  AudioSource* s = MakeSource();
  // The very same clip object is set again below and must not interrupt playback. The later tone
  // has the same length and samples but is another object with another name, and that stops the
  // source.
  auto same = s->clip();
  s->Play();
  Frames(3);
  s->SetClip(same);
  EXPECT_TRUE(s->isPlaying());
  s->SetClip(ToneClip(0.5, "other"));
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->clip()->Name(), "other");
}

// What a real device would be told: the SDL output follows exactly these calls.
class AudioSourceOutputTest : public AudioSourceTest {
 protected:
  // The engine has to be set up first, because the output is handed to the AudioSystem that is
  // current afterwards.
  void SetUp() override {
    AudioSourceTest::SetUp();
    AudioSystem::Current()->SetOutput(std::make_unique<RecordingOutput>(&calls));
  }
  std::vector<std::string> Calls() const {
    std::vector<std::string> out;
    for (const auto& c : calls) out.push_back(c.what);
    return out;
  }
  // The recording output writes here through a raw pointer, so this list must outlive it. As a
  // fixture member it still exists while TearDown runs.
  std::vector<RecordingOutput::Call> calls;
};

using Names = std::vector<std::string>;

TEST_F(AudioSourceOutputTest, TheOutputHearsEveryChangeOfAPlayingSource) {
  AudioSource* s = MakeSource(2.0);
  s->SetVolume(0.4f);
  s->SetPitch(1.25f);
  calls.clear();
  s->Play();
  // RecordingOutput writes two records for one Start, as a record holds a single value: the first
  // carries the volume, the second the pitch.
  ASSERT_EQ(Calls(), (Names{"Start", "StartPitch"}));
  EXPECT_EQ(calls[0].seconds, 0.0);
  EXPECT_FLOAT_EQ(calls[0].value, 0.4f);
  EXPECT_FLOAT_EQ(calls[1].value, 1.25f);
  const AudioOutput::VoiceId voice = calls[0].voice;

  calls.clear();
  s->SetPitch(7.0f);
  s->Pause();
  s->UnPause();
  s->Stop();
  ASSERT_EQ(Calls(), (Names{"SetPitch", "Pause", "Resume", "Stop"}));
  EXPECT_FLOAT_EQ(calls[0].value, AudioSource::MAX_PITCH);  // the device gets the clamped rate
  // Pausing and resuming keep the voice that Play started; no new one is asked for.
  for (const auto& c : calls) EXPECT_EQ(c.voice, voice);
}

TEST_F(AudioSourceOutputTest, SeekingRestartsTheVoiceAtTheNewPlace) {
  AudioSource* s = MakeSource(2.0);
  s->Play();
  calls.clear();
  s->SetTime(1.5);
  // The output has no call for seeking, so the source ends the old voice and starts another with
  // 1.5 as its start time.
  ASSERT_EQ(Calls(), (Names{"Stop", "Start", "StartPitch"}));
  EXPECT_DOUBLE_EQ(calls[1].seconds, 1.5);
}

TEST_F(AudioSourceOutputTest, NaturalEndAndDestructionReleaseTheVoice) {
  AudioSource* oneShot = MakeSource(0.5);
  oneShot->Play();
  FramesUntilStopped(oneShot);
  EXPECT_EQ(Calls().back(), "Stop");

  AudioSource* looping = MakeSource(0.5);
  looping->SetLoop(true);
  looping->Play();
  // Play ends with the Start and StartPitch records, so the second from the end is the looping
  // source's Start.
  const auto voice = calls[calls.size() - 2].voice;
  calls.clear();
  GameObject::Destroy(looping->gameObject());
  // The list is checked after a whole frame, so the Stop may come from Destroy itself or from that
  // frame.
  Frames(1);
  ASSERT_FALSE(calls.empty());  // a looping voice left running would sound for ever
  EXPECT_EQ(calls.back().what, "Stop");
  EXPECT_EQ(calls.back().voice, voice);
}

TEST_F(AudioSourceOutputTest, ANewOutputPicksUpWhatIsPlaying) {
  AudioSource* s = MakeSource(2.0);
  s->SetLoop(true);
  s->Play();
  Frames(30);
  std::vector<RecordingOutput::Call> second;
  // Swapping the output in mid-play must start the sound again on the new one, at the 0.5 s
  // reached after 30 frames and with its loop flag, though nobody calls Play.
  AudioSystem::Current()->SetOutput(std::make_unique<RecordingOutput>(&second));
  ASSERT_FALSE(second.empty());
  EXPECT_EQ(second[0].what, "Start");
  EXPECT_NEAR(second[0].seconds, 0.5, 1e-3);
  EXPECT_TRUE(second[0].loop);
  AudioSystem::Current()->SetOutput(nullptr);  // `second` goes before the engine does
}
}  // namespace
