/*
 * Exercises the sound manager, its tagged set of sounds, the per-object sound component and the
 * step of the game's start that builds the set, on a headless engine advanced frame by frame. The
 * fixture clears the manager's static state around each test; the test then decides whether a set
 * exists, as BuildSet only creates it, StartSound also applies the saved settings, and some tests
 * run without one. Saved values must be in SecurePrefs before InitSound reads them. Most results
 * are read from the AudioSource behind a sound, whose volume is expected to be the recipe volume
 * times the setting for music or effects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../data/DataTestSupport.h"
#include "core/UiSound.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/storage/SecurePrefs.h"
#include "platform/ui/RectTransform.h"
#include "screens/BaseScene.h"
#include "screens/MySceneManager.h"
#include "screens/SceneCanvas.h"
#include "screens/StartSequence.h"
#include "screens/widgets/BaseButton.h"
#include "screens/widgets/UiKit.h"
#include "sound/GameSoundSet.h"
#include "sound/IndividualSound.h"
#include "sound/Sound.h"
#include "sound/SoundManager.h"

namespace {

// Not passed to the engine: it has to equal the step the default EngineOptions advance per frame,
// or the waits in Seconds and the fade tolerance are off.
constexpr float FRAME_SECONDS = 1.0f / 60.0f;

// Every named sound but NON.
std::vector<ESound> AllSounds() {
  std::vector<ESound> all;
  // Relies on the enum running without gaps from 1 up to CHANGE_MEDAL as its last value; a sound
  // placed after that one would not be walked.
  for (int i = 1; i <= static_cast<int>(ESound::CHANGE_MEDAL); ++i) all.push_back(static_cast<ESound>(i));
  return all;
}

// The loops below use this list to tell music from effects. A tune left out of it would be
// expected to play once and to follow the effects volume.
const std::vector<ESound> MUSIC = {ESound::MUSIC_HOME, ESound::MUSIC_GAME_1, ESound::MUSIC_GAME_2,
                                   ESound::MUSIC_GAME_3};

// A scene that creates nothing, so music still playing after it is loaded cannot have been started
// by the scene.
void SceneWithNothing(Scene&) {}
REGISTER_SCENE("SoundTestEmpty", SceneWithNothing);

// A fresh save file and a headless engine; the sound manager back to its start state. The sound
// set is only built when a test asks for it.
class SoundFixture : public data_test::DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    // The manager and the UiSound player are static, so whatever an earlier test left in them is
    // cleared before this test's engine exists.
    SoundManager::Reset();
    UiSound::SetPlayer(nullptr);
    engine = std::make_unique<Engine>(EngineOptions{});
  }
  void TearDown() override {
    engine.reset();
    SoundManager::Reset();
    UiSound::SetPlayer(nullptr);
    // The fade test sets the scale to zero; left that way, scaled time would stand still in the
    // tests that follow.
    Time::timeScale = 1.0f;
    DataFixture::TearDown();
  }

  // Calling this twice is fine, as Ensure returns the set that already exists. The check is EXPECT
  // because ASSERT needs a void function, so a null still reaches the caller.
  GameSoundSet* BuildSet() {
    GameSoundSet* built = GameSoundSet::Ensure();
    EXPECT_NE(built, nullptr);
    return built;
  }
  // The set, then the saved settings applied as at the start of the game.
  GameSoundSet* StartSound() {
    GameSoundSet* built = BuildSet();
    SoundManager::InitSound();
    return built;
  }
  // Asks the manager on each call instead of keeping a pointer, so it gives null when there is no
  // set, when the set was destroyed or when it lacks the sound.
  AudioSource* Source(ESound sound) const {
    GameSoundSet* built = SoundManager::GetGameMusic();
    Sound* found = built ? built->Find(sound) : nullptr;
    return found ? found->audio.Get() : nullptr;
  }
  // The base volume the layout gave the sound.
  // The recipe volume of the clip the sound plays (the race tunes play their map style's music).
  static float BaseVolume(ESound sound) {
    // Needs a built set that holds the sound. The clip name is read at the time of the call, so
    // the result follows the clip the sound has now.
    return ClipLibrary::Recipe(SoundManager::GetGameMusic()->Find(sound)->clipName)->volume;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame();
  }
  // Rounds up to whole frames. The small subtraction absorbs float error: 0.5 s is 30 frames, and
  // a quotient of 30.000001 would otherwise become 31.
  void Seconds(float s) { Frames(static_cast<int>(std::ceil(s / FRAME_SECONDS - 1e-3f))); }

  std::unique_ptr<Engine> engine;
};

using SoundSetTest = SoundFixture;

TEST_F(SoundSetTest, HoldsOneTaggedSourcePerSoundWithItsClipAndSurvivesSceneChanges) {
  GameSoundSet* built = BuildSet();
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(built->gameObject()->tag, GameSoundSet::TAG);
  EXPECT_EQ(SoundManager::GetGameMusic(), built);
  EXPECT_EQ(built->audioMap.size(), AllSounds().size());
  for (ESound sound : AllSounds()) {
    SCOPED_TRACE(GameSoundSet::ClipName(sound));
    Sound* found = built->Find(sound);
    ASSERT_NE(found, nullptr);
    ASSERT_NE(found->audio.Get(), nullptr);
    // The clip checks sit between play and stop, so they see the clip the source is really
    // playing.
    SoundManager::PlaySound(sound);
    EXPECT_TRUE(SoundManager::IsPlaySound(sound));
    bool music = std::find(MUSIC.begin(), MUSIC.end(), sound) != MUSIC.end();
    // Nothing hears a headless run: music plays a silent loop of its name, never a minute of
    // synthesis.
    ASSERT_NE(found->audio->clip(), nullptr);
    EXPECT_EQ(found->audio->clip()->Name(), found->clipName);
    // Compares the clips themselves, not only their names, so the library has to hand out the same
    // clip again when asked for a name it already gave.
    if (music)
      EXPECT_EQ(found->audio->clip(), ClipLibrary::SilentLoop(found->clipName));
    else
      EXPECT_EQ(found->audio->clip(), ClipLibrary::Get(found->clipName));
    SoundManager::StopSound(sound);
    EXPECT_EQ(found->isMusic, music);
    EXPECT_EQ(found->audio->loop(), music) << "music loops, effects play once";
    EXPECT_FLOAT_EQ(found->startVolume, BaseVolume(sound));
  }
  EXPECT_EQ(built->Find(ESound::NON), nullptr);

  SoundManager::PlayMusic(ESound::MUSIC_HOME);
  ASSERT_TRUE(SceneManager::LoadSceneNow("SoundTestEmpty"));
  Frames(2);
  EXPECT_EQ(SoundManager::GetGameMusic(), built) << "the same set after the scene change";
  EXPECT_TRUE(SoundManager::IsPlaySound(ESound::MUSIC_HOME)) << "music goes on across scenes";
  EXPECT_EQ(GameSoundSet::Ensure(), built) << "never a second set";
  EXPECT_EQ(GameObject::FindGameObjectsWithTag(GameSoundSet::TAG).size(), 1u);
}

TEST_F(SoundSetTest, ASoundListedTwiceKeepsTheFirstAndSaysSo) {
  log->ExpectError("GameSoundSet: sound 1 is in the set twice");
  GameObject* root = GameObject::Create("Set");
  // The set stays inactive until both sounds are listed, so the duplicate is met and logged during
  // the SetActive(true) below.
  root->SetActive(false);
  auto* set = root->AddComponent<GameSoundSet>();
  std::vector<Sound*> made;
  for (int i = 0; i < 2; ++i) {
    GameObject* child = GameObject::Create("Click" + std::to_string(i), root);
    auto* sound = child->AddComponent<Sound>();
    sound->sound = ESound::CLICK;
    sound->audio = child->AddComponent<AudioSource>();
    set->sounds.push_back(sound);
    made.push_back(sound);
  }
  // Drops anything logged while building, so the count of one at the end covers the activation
  // alone.
  log->errors.clear();
  root->SetActive(true);
  EXPECT_EQ(set->Find(ESound::CLICK), made[0]);
  EXPECT_EQ(log->errors.size(), 1u);
}

using SoundEffectTest = SoundFixture;

TEST_F(SoundEffectTest, PlaysFromTheStartAndRestartsAPlayingSound) {
  StartSound();
  AudioSource* win = Source(ESound::WIN_VICTORY);
  SoundManager::PlaySound(ESound::WIN_VICTORY);
  EXPECT_TRUE(SoundManager::IsPlaySound(ESound::WIN_VICTORY));
  // Six frames are 0.1 s, so the 0.05 s asked for below leaves room for a frame or two of delay
  // while still proving the position has moved.
  Frames(6);
  ASSERT_GT(win->time(), 0.05);
  SoundManager::PlaySound(ESound::WIN_VICTORY);
  // No frame runs between the second play and this check, so the position can be compared with
  // exactly zero.
  EXPECT_DOUBLE_EQ(win->time(), 0.0) << "a second play starts it again";
  SoundManager::StopSound(ESound::WIN_VICTORY);
  EXPECT_FALSE(SoundManager::IsPlaySound(ESound::WIN_VICTORY));

  SoundManager::PlaySound(ESound::CLICK);
  // Waits for the whole clip plus six frames, so the end is not missed by rounding.
  Seconds(static_cast<float>(Source(ESound::CLICK)->clip()->LengthSeconds()) + 0.1f);
  EXPECT_FALSE(SoundManager::IsPlaySound(ESound::CLICK)) << "an effect ends by itself";
  EXPECT_FALSE(SoundManager::IsPlaySound(ESound::NON));
}

TEST_F(SoundEffectTest, WithEffectsOffNothingStartsButWhatPlaysGoesOn) {
  StartSound();
  SoundManager::PlaySound(ESound::COUNT_THREE);
  SoundManager::SetOnSound(false);
  EXPECT_FALSE(SoundManager::IsOnSound());
  // The fallback of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(SecurePrefs::GetInt(SoundManager::PREF_ON_SOUND, -1), 0);

  SoundManager::PlaySound(ESound::COUNT_TWO);
  Frames(1);
  EXPECT_FALSE(SoundManager::IsPlaySound(ESound::COUNT_TWO));
  EXPECT_TRUE(SoundManager::IsPlaySound(ESound::COUNT_THREE)) << "switching off does not cut a playing effect";
  // The frame run above has moved the position off zero; without it a restart could not be told
  // from no restart.
  double before = Source(ESound::COUNT_THREE)->time();
  SoundManager::PlaySound(ESound::COUNT_THREE);
  EXPECT_DOUBLE_EQ(Source(ESound::COUNT_THREE)->time(), before) << "nor restarts it";

  SoundManager::PlayMusic(ESound::MUSIC_GAME_1);
  EXPECT_TRUE(SoundManager::IsPlaySound(ESound::MUSIC_GAME_1)) << "music has its own switch";

  SoundManager::SetOnSound(true);
  EXPECT_EQ(SecurePrefs::GetInt(SoundManager::PREF_ON_SOUND, -1), 1);
  SoundManager::PlaySound(ESound::COUNT_TWO);
  EXPECT_TRUE(SoundManager::IsPlaySound(ESound::COUNT_TWO));
}

TEST_F(SoundEffectTest, ButtonPressesPlayTheClickThroughTheManager) {
  StartSound();
  SceneCanvas ui = SceneCanvas::Create();
  BaseButton* button = UiKit::AddPillButton(ui.allView, "BtnPlay", "PLAY", "Green", UiKit::CENTER, {0, 0});
  Frames(1);
  Rect r = RectTransform::Of(button->gameObject())->GetScreenRect();
  // Presses the middle of the button in screen coordinates. The press is handled in the next
  // frame, and a DOWN alone is enough for the click to sound; no release is sent.
  Input::PushPointer({PointerEvent::Type::DOWN, 0, {r.x + r.width / 2, r.y + r.height / 2}});
  Frames(1);
  EXPECT_TRUE(SoundManager::IsPlaySound(ESound::CLICK));

  // The button's click must be stopped here: switching effects off does not cut a playing sound,
  // so its remainder would make the last check fail.
  SoundManager::StopSound(ESound::CLICK);
  UiSound::Play(UiSound::SHOW_DIALOG);
  EXPECT_TRUE(SoundManager::IsPlaySound(ESound::SHOW_DIALOG));
  SoundManager::SetOnSound(false);
  UiSound::Play(UiSound::CLICK);
  EXPECT_FALSE(SoundManager::IsPlaySound(ESound::CLICK)) << "the interface honours the effects switch";
}

using MusicTest = SoundFixture;

TEST_F(MusicTest, OneMusicAtATimeAndStopMusicLeavesEffectsAlone) {
  StartSound();
  SoundManager::PlayMusic(ESound::MUSIC_HOME);
  SoundManager::PlaySound(ESound::GET_REWARD);
  SoundManager::PlayMusic(ESound::MUSIC_GAME_3);
  for (ESound music : MUSIC)
    EXPECT_EQ(SoundManager::IsPlaySound(music), music == ESound::MUSIC_GAME_3) << GameSoundSet::ClipName(music);
  EXPECT_TRUE(SoundManager::IsPlayingMusic(ESound::MUSIC_GAME_3));
  EXPECT_FALSE(SoundManager::IsPlayingMusic(ESound::MUSIC_HOME));

  // Waits past the full length of the clip, so still playing can only mean that it looped.
  Seconds(static_cast<float>(Source(ESound::MUSIC_GAME_3)->clip()->LengthSeconds()) + 0.5f);
  EXPECT_TRUE(SoundManager::IsPlaySound(ESound::MUSIC_GAME_3)) << "music loops";

  // Played again because the first reward sound may have run out during the long wait, and
  // StopMusic needs a playing effect to leave alone.
  SoundManager::PlaySound(ESound::GET_REWARD);
  SoundManager::StopMusic();
  EXPECT_FALSE(SoundManager::IsPlaySound(ESound::MUSIC_GAME_3));
  EXPECT_TRUE(SoundManager::IsPlaySound(ESound::GET_REWARD));
  EXPECT_EQ(SoundManager::GetCurrentMusic(), ESound::MUSIC_GAME_3) << "stopping does not forget the piece";
}

TEST_F(MusicTest, WithMusicOffTheRequestIsRememberedAndSwitchingOnStartsIt) {
  StartSound();
  SoundManager::PlayMusic(ESound::MUSIC_HOME);
  SoundManager::SetOnMusic(false);
  EXPECT_FALSE(SoundManager::IsPlaySound(ESound::MUSIC_HOME));
  EXPECT_EQ(SecurePrefs::GetInt(SoundManager::PREF_ON_MUSIC, -1), 0);

  // Asked for while music is off, this changes the current piece without starting it. Switching on
  // must then start this one and not the home tune that was playing when music went off.
  SoundManager::PlayMusic(ESound::MUSIC_GAME_2);
  Frames(1);
  EXPECT_EQ(SoundManager::GetCurrentMusic(), ESound::MUSIC_GAME_2);
  EXPECT_FALSE(SoundManager::IsPlayingMusic(ESound::MUSIC_GAME_2));
  for (ESound music : MUSIC) EXPECT_FALSE(SoundManager::IsPlaySound(music)) << GameSoundSet::ClipName(music);

  SoundManager::SetOnMusic(true);
  EXPECT_EQ(SecurePrefs::GetInt(SoundManager::PREF_ON_MUSIC, -1), 1);
  EXPECT_TRUE(SoundManager::IsPlaySound(ESound::MUSIC_GAME_2));
  EXPECT_TRUE(SoundManager::IsPlayingMusic(ESound::MUSIC_GAME_2));
  EXPECT_FALSE(SoundManager::IsPlaySound(ESound::MUSIC_HOME));
}

TEST_F(MusicTest, SwitchingMusicOffAndOnRestartsThePieceFromTheBeginning) {
  StartSound();
  SoundManager::PlayMusic(ESound::MUSIC_HOME);
  Seconds(0.5f);
  // Shows that the piece had moved on before the switch, so the zero at the end comes from a
  // restart.
  ASSERT_GT(Source(ESound::MUSIC_HOME)->time(), 0.4);
  SoundManager::SetOnMusic(false);
  SoundManager::SetOnMusic(true);
  EXPECT_TRUE(SoundManager::IsPlaySound(ESound::MUSIC_HOME));
  EXPECT_DOUBLE_EQ(Source(ESound::MUSIC_HOME)->time(), 0.0);
}

using MusicFadeTest = SoundFixture;

// The levels the music passes through, each with the time it was first seen.
struct Level {
  float volume;
  // Seconds of unscaled time since the fade was asked for, as seen at the end of a frame.
  double at;
};

TEST_F(MusicFadeTest, LowersTheMusicInFiveStepsOverASecondAndKeepsItPlayingSilently) {
  // Stored before StartSound so the fade begins at half the base volume; steps taken from the base
  // instead of the present level would then show.
  SecurePrefs::SetFloat(SoundManager::PREF_MUSIC_VOLUMN, 0.5f);
  StartSound();
  SoundManager::PlayMusic(ESound::MUSIC_GAME_1);
  Frames(3);
  AudioSource* music = Source(ESound::MUSIC_GAME_1);
  const float full = BaseVolume(ESound::MUSIC_GAME_1) * 0.5f;
  ASSERT_FLOAT_EQ(music->volume(), full);

  Time::timeScale = 0.0f;  // a race that ends paused still fades
  const double start = Time::unscaledTime;
  SoundManager::DescreaseMusic();
  // Read right after the call and still the full level: the first step down comes 0.2 s later, not
  // at once.
  std::vector<Level> levels{{music->volume(), 0.0}};
  // Ninety frames are 1.5 s, half a second beyond the last step, so a sixth step or a jump back up
  // would be recorded too.
  for (int i = 0; i < 90; ++i) {
    Frames(1);
    if (std::fabs(music->volume() - levels.back().volume) > 1e-6f)
      levels.push_back({music->volume(), Time::unscaledTime - start});
  }

  ASSERT_EQ(levels.size(), 6u) << "full, then five steps down";
  for (size_t i = 0; i < levels.size(); ++i) {
    SCOPED_TRACE(i);
    // Each step takes off a fifth of the full level, not of what is left: entry 3 is 1 - 0.6 = 0.4
    // of full at 0.6 s. The time may be off by one and a half frames, since a change is only seen
    // at a frame's end.
    EXPECT_NEAR(levels[i].volume, full * (1.0f - 0.2f * static_cast<float>(i)), 1e-5f);
    EXPECT_NEAR(levels[i].at, 0.2 * static_cast<double>(i), 1.5 * FRAME_SECONDS);
  }
  EXPECT_EQ(music->volume(), 0.0f);
  EXPECT_TRUE(SoundManager::IsPlaySound(ESound::MUSIC_GAME_1)) << "silent, not stopped";
  EXPECT_TRUE(SoundManager::IsPlayingMusic(ESound::MUSIC_GAME_1));

  // The next piece must start at its own full level, with nothing of the finished fade carried
  // over.
  SoundManager::PlayMusic(ESound::MUSIC_HOME);
  EXPECT_FLOAT_EQ(Source(ESound::MUSIC_HOME)->volume(), BaseVolume(ESound::MUSIC_HOME) * 0.5f);
}

TEST_F(MusicFadeTest, ANewFadeOrANewPieceTakesOverFromTheRunningFade) {
  StartSound();
  SoundManager::PlayMusic(ESound::MUSIC_GAME_1);
  AudioSource* music = Source(ESound::MUSIC_GAME_1);
  const float full = BaseVolume(ESound::MUSIC_GAME_1);

  SoundManager::DescreaseMusic();
  // By 0.65 s the steps at 0.2, 0.4 and 0.6 s have passed and the one at 0.8 s has not, which
  // leaves 1 - 0.6 = 0.4 of full.
  Seconds(0.65f);
  ASSERT_NEAR(music->volume(), full * 0.4f, 1e-5f);
  SoundManager::DescreaseMusic();
  EXPECT_FLOAT_EQ(music->volume(), full) << "a second fade starts again from the full level";
  // Two steps of the new fade give 0.6 of full. The old fade's last two steps would also have
  // fallen in this half second, so a lower level would mean both were running.
  Seconds(0.5f);
  EXPECT_NEAR(music->volume(), full * 0.6f, 1e-5f) << "and only one fade runs";

  SoundManager::PlayMusic(ESound::MUSIC_GAME_1);
  // Longer than a whole fade, so any step still pending from the old one would have landed by now.
  Seconds(1.5f);
  EXPECT_FLOAT_EQ(music->volume(), full) << "the piece started again is not pulled down";
}

TEST_F(MusicFadeTest, DoesNothingWithoutAMusicRequested) {
  StartSound();
  std::vector<float> before;
  for (ESound music : MUSIC) before.push_back(Source(music)->volume());
  // After the fixture's reset no piece has been asked for, so there is no source to lower; the
  // wait covers a full fade to prove none began.
  SoundManager::DescreaseMusic();
  Seconds(1.2f);
  for (size_t i = 0; i < MUSIC.size(); ++i) EXPECT_FLOAT_EQ(Source(MUSIC[i])->volume(), before[i]);
}

using SoundSettingsTest = SoundFixture;

TEST_F(SoundSettingsTest, StoredVolumesAreAppliedToTheirOwnKindAtTheStartAndStoredAgain) {
  SecurePrefs::SetFloat(SoundManager::PREF_SOUND_VOLUMN, 0.25f);
  SecurePrefs::SetFloat(SoundManager::PREF_MUSIC_VOLUMN, 0.5f);
  StartSound();
  EXPECT_FLOAT_EQ(SoundManager::GetSoundVolumn(), 0.25f);
  EXPECT_FLOAT_EQ(SoundManager::GetMusicVolumn(), 0.5f);
  for (ESound sound : AllSounds()) {
    bool music = std::find(MUSIC.begin(), MUSIC.end(), sound) != MUSIC.end();
    EXPECT_FLOAT_EQ(Source(sound)->volume(), BaseVolume(sound) * (music ? 0.5f : 0.25f))
        << GameSoundSet::ClipName(sound);
  }
  // Playing must not apply the setting a second time: the volume stays at a quarter of the base,
  // not a sixteenth.
  SoundManager::PlaySound(ESound::BOX_OPEN);
  EXPECT_FLOAT_EQ(Source(ESound::BOX_OPEN)->volume(), BaseVolume(ESound::BOX_OPEN) * 0.25f);

  SoundManager::SetMusicVolumn(0.8f);
  EXPECT_FLOAT_EQ(SecurePrefs::GetFloat(SoundManager::PREF_MUSIC_VOLUMN, -1), 0.8f);
  EXPECT_FLOAT_EQ(SecurePrefs::GetFloat(SoundManager::PREF_SOUND_VOLUMN, -1), 0.25f);
  // Gives 0.8 of the base. Scaling the last level of 0.5 would give 0.4.
  EXPECT_FLOAT_EQ(Source(ESound::MUSIC_HOME)->volume(), BaseVolume(ESound::MUSIC_HOME) * 0.8f)
      << "scaled from the base, not from the last level";
  EXPECT_FLOAT_EQ(Source(ESound::CLICK)->volume(), BaseVolume(ESound::CLICK) * 0.25f);

  // Defaults are stored too, so the start writes all four settings.
  SecurePrefs::DeleteAll();
  // Run again over a live set with all keys gone: both volumes fall back to 1.0, are written to
  // the store, and the home tune rises from 0.8 to its full base.
  SoundManager::InitSound();
  EXPECT_FLOAT_EQ(SecurePrefs::GetFloat(SoundManager::PREF_SOUND_VOLUMN, -1), 1.0f);
  EXPECT_FLOAT_EQ(SecurePrefs::GetFloat(SoundManager::PREF_MUSIC_VOLUMN, -1), 1.0f);
  EXPECT_FLOAT_EQ(Source(ESound::MUSIC_HOME)->volume(), BaseVolume(ESound::MUSIC_HOME));
}

TEST_F(SoundSettingsTest, ASoundWithABaseOfZeroTakesItsPresentVolumeAsBase) {
  GameSoundSet* built = BuildSet();
  Sound* home = built->Find(ESound::MUSIC_HOME);
  // A base of zero would make every scaled volume zero. The first volume change therefore takes
  // the present 0.6 as base and sets 0.6 * 0.5 = 0.3; as the base is kept, a setting of 1.0 brings
  // back 0.6 and not 0.3.
  home->startVolume = 0.0f;
  home->audio->SetVolume(0.6f);
  SoundManager::SetMusicVolumn(0.5f);
  EXPECT_FLOAT_EQ(home->startVolume, 0.6f);
  EXPECT_FLOAT_EQ(home->audio->volume(), 0.3f);
  SoundManager::SetMusicVolumn(1.0f);
  EXPECT_FLOAT_EQ(home->audio->volume(), 0.6f);
}

TEST_F(SoundSettingsTest, OutOfRangeVolumesAreClampedAndAStoredOneIsReported) {
  log->ExpectError("SoundManager: saved pref_sound_volumn is out of range");
  struct Case {
    float stored;
    float used;
  };
  // Out of range values go to the nearer end, while NAN, which has no nearer end, loads as the
  // default of 1.0.
  const Case cases[] = {{1.5f, 1.0f}, {-0.5f, 0.0f}, {NAN, 1.0f}};
  StartSound();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    SecurePrefs::SetFloat(SoundManager::PREF_SOUND_VOLUMN, c.stored);
    // Cleared for each case, so the count below shows that every bad value is reported exactly
    // once.
    log->errors.clear();
    SoundManager::InitSound();
    EXPECT_FLOAT_EQ(SoundManager::GetSoundVolumn(), c.used);
    EXPECT_FLOAT_EQ(Source(ESound::CLICK)->volume(), BaseVolume(ESound::CLICK) * c.used);
    EXPECT_EQ(log->errors.size(), 1u);
  }
  // Set to 0.5 first so that ignoring NAN can be told from falling back to 1.0. The setter keeps
  // the present value, unlike the load above.
  SoundManager::SetSoundVolumn(0.5f);
  SoundManager::SetSoundVolumn(NAN);
  EXPECT_FLOAT_EQ(SoundManager::GetSoundVolumn(), 0.5f) << "a value that is no number changes nothing";
  SoundManager::SetSoundVolumn(7.0f);
  EXPECT_FLOAT_EQ(SoundManager::GetSoundVolumn(), 1.0f);
}

TEST_F(SoundSettingsTest, ASwitchIsOnOnlyWhenItsStoredValueIsExactlyOne) {
  log->ExpectError("SecurePrefs: \"pref_on_music\" holds a string, not an int");
  struct Case {
    const char* what;
    bool store;
    int value;
    bool on;
  };
  const Case cases[] = {
      {"nothing stored", false, 0, true}, {"1", true, 1, true},   {"0", true, 0, false},
      {"2", true, 2, false},              {"-1", true, -1, false},
  };
  BuildSet();
  for (const char* key : {SoundManager::PREF_ON_SOUND, SoundManager::PREF_ON_MUSIC}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(key) + " = " + c.what);
      // Both the manager and the store are cleared for each case, or a switch left off by the case
      // before could pass for the result of this one.
      SoundManager::Reset();
      SecurePrefs::DeleteAll();
      if (c.store) SecurePrefs::SetInt(key, c.value);
      SoundManager::InitSound();
      // Wrapped in a string so that the text of the keys is compared and not their addresses.
      bool on = std::string(key) == SoundManager::PREF_ON_SOUND ? SoundManager::IsOnSound() : SoundManager::IsOnMusic();
      EXPECT_EQ(on, c.on);
    }
  }
  // A value of another kind does not pass for the switch's own.
  SoundManager::Reset();
  SecurePrefs::DeleteAll();
  // Read as a number this text would mean off. The wrong type is logged instead, and the switch
  // takes its default of on.
  SecurePrefs::SetString(SoundManager::PREF_ON_MUSIC, "0");
  SoundManager::InitSound();
  EXPECT_TRUE(SoundManager::IsOnMusic());
}

TEST_F(SoundSettingsTest, WithoutASoundSetEveryCallIsHarmlessAndVolumesAreNotStored) {
  SecurePrefs::SetInt(SoundManager::PREF_ON_SOUND, 0);
  SoundManager::InitSound();
  EXPECT_FALSE(SoundManager::IsOnSound()) << "the switches are read all the same";
  EXPECT_EQ(SoundManager::GetGameMusic(), nullptr);

  SoundManager::SetSoundVolumn(0.3f);
  SoundManager::SetMusicVolumn(0.3f);
  // Without a set the setters neither store nor keep the value, and InitSound above wrote no
  // volume either, so both getters still give 1.0.
  EXPECT_FALSE(SecurePrefs::HasKey(SoundManager::PREF_SOUND_VOLUMN));
  EXPECT_FALSE(SecurePrefs::HasKey(SoundManager::PREF_MUSIC_VOLUMN));
  EXPECT_FLOAT_EQ(SoundManager::GetSoundVolumn(), 1.0f);
  EXPECT_FLOAT_EQ(SoundManager::GetMusicVolumn(), 1.0f);

  // Effects are switched on again so that the play below reaches the lookup of the missing set and
  // is not turned away by the switch.
  SoundManager::SetOnSound(true);
  SoundManager::PlaySound(ESound::CLICK);
  SoundManager::StopSound(ESound::CLICK);
  EXPECT_FALSE(SoundManager::IsPlaySound(ESound::CLICK));
  SoundManager::PlayMusic(ESound::MUSIC_HOME);
  EXPECT_EQ(SoundManager::GetCurrentMusic(), ESound::MUSIC_HOME);
  EXPECT_FALSE(SoundManager::IsPlayingMusic(ESound::MUSIC_HOME)) << "nothing can be playing without a set";
  SoundManager::DescreaseMusic();
  SoundManager::StopMusic();
  SoundManager::SetOnMusic(false);
  SoundManager::SetOnMusic(true);
  UiSound::Play(UiSound::CLICK);
  Frames(3);
  EXPECT_TRUE(log->errors.empty());

  // The set arriving later is found then, and the remembered music goes on with the switch.
  BuildSet();
  // The switch is already on, yet setting it again starts the remembered piece. The home tune is
  // still remembered because StopMusic does not clear the request.
  SoundManager::SetOnMusic(true);
  EXPECT_TRUE(SoundManager::IsPlaySound(ESound::MUSIC_HOME));
}

TEST_F(SoundSettingsTest, ADestroyedSetIsForgottenNotUsed) {
  GameSoundSet* built = StartSound();
  SoundManager::PlayMusic(ESound::MUSIC_HOME);
  // Takes effect at once, so the manager must already give null on the next line. The local
  // pointer is dead from here on and must not be used.
  GameObject::DestroyImmediate(built->gameObject());
  EXPECT_EQ(SoundManager::GetGameMusic(), nullptr);
  SoundManager::PlayMusic(ESound::MUSIC_GAME_1);
  SoundManager::DescreaseMusic();
  SoundManager::SetMusicVolumn(0.2f);
  EXPECT_FALSE(SoundManager::IsPlaySound(ESound::MUSIC_GAME_1));
  // Gives anything the calls above may have left running, such as a fade, some frames in which it
  // would touch the destroyed source.
  Frames(3);
}

// Adds one object with a looping source and its own sound component, outside any set. No set is
// built, so these tests rest on the manager's switches alone.
class IndividualSoundFixture : public SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    GameObject* car = GameObject::Create("Engine");
    source = car->AddComponent<AudioSource>();
    source->SetClip(ClipLibrary::Get("ENGINE_0"));
    // Looping keeps the clip from ending by itself, so a source that no longer plays was stopped
    // or paused by a call.
    source->SetLoop(true);
    // The source is put on the object first, as the component takes the object's own source when
    // none is given.
    own = car->AddComponent<IndividualSound>();
  }
  AudioSource* source = nullptr;
  IndividualSound* own = nullptr;
};

TEST_F(IndividualSoundFixture, PlaysOnlyWithEffectsOnAndNeverRestartsItself) {
  ASSERT_EQ(own->audioSource.Get(), source) << "the object's own source when none is set";
  SoundManager::SetOnSound(false);
  own->Play();
  EXPECT_FALSE(source->isPlaying());

  SoundManager::SetOnSound(true);
  own->Play();
  ASSERT_TRUE(source->isPlaying());
  Frames(6);
  double at = source->time();
  // Unlike PlaySound on the manager, a second play leaves a running sound where it is.
  own->Play();
  EXPECT_DOUBLE_EQ(source->time(), at);

  own->Pitch(1.8f);
  EXPECT_FLOAT_EQ(own->Pitch(), 1.8f);
  EXPECT_FLOAT_EQ(source->pitch(), 1.8f);
  own->Pitch(100.0f);
  EXPECT_FLOAT_EQ(own->Pitch(), AudioSource::MAX_PITCH);

  own->Pause();
  EXPECT_TRUE(source->isPaused());
  own->Stop();
  EXPECT_TRUE(source->isPaused()) << "stop acts only on a playing source";
  // Stop passes over a paused source, so it has to be resumed before Stop can end it.
  source->UnPause();
  own->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FALSE(source->isPaused());
  own->Pause();
  EXPECT_FALSE(source->isPaused()) << "a stopped source is not paused";
}

TEST_F(IndividualSoundFixture, AMusicTypeSoundPausesItselfWhileMusicIsOff) {
  own->isMusic = true;
  own->Play();
  SoundManager::SetOnMusic(false);
  // The check comes after a frame because the component pauses itself; its source is in no set for
  // the manager to stop.
  Frames(1);
  EXPECT_TRUE(source->isPaused());

  own->isMusic = false;
  SoundManager::SetOnMusic(true);
  // Resumed by hand so the source is playing again when music goes off, which makes the last check
  // depend on isMusic alone.
  source->UnPause();
  SoundManager::SetOnMusic(false);
  Frames(2);
  EXPECT_TRUE(source->isPlaying()) << "an effect-type sound ignores the music switch";
}

TEST_F(IndividualSoundFixture, WithoutASourceEveryCallIsHarmless) {
  GameObject* bare = GameObject::Create("Bare");
  auto* lone = bare->AddComponent<IndividualSound>();
  // Marked as music so that the frames run with music off also take the self-pausing path without
  // a source.
  lone->isMusic = true;
  lone->Play();
  lone->Pause();
  lone->Stop();
  lone->Pitch(2.0f);
  // With no source there is nowhere to keep the 2.0 set above, so the pitch reads as the neutral
  // 1.0.
  EXPECT_FLOAT_EQ(lone->Pitch(), 1.0f);
  SoundManager::SetOnMusic(false);
  Frames(2);
  EXPECT_TRUE(log->errors.empty());
}

// The start of the game builds the set and applies what was saved; the home scene plays its music.
class SoundStartTest : public SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    MySceneManager::ResetInstance();
    StartSequence::ResetSteps();
    // Empties every step but the sound one, so starting the game here builds the set without
    // bringing in the rest of the start.
    for (int i = 0; i < static_cast<int>(StartStep::COUNT); ++i)
      if (static_cast<StartStep>(i) != StartStep::SOUND) StartSequence::SetStep(static_cast<StartStep>(i), nullptr);
    BaseScene::initGame = false;
  }
  void TearDown() override {
    // The steps and initGame are static, so the emptied steps would otherwise stay empty for later
    // tests in the same run.
    StartSequence::ResetSteps();
    BaseScene::initGame = false;
    MySceneManager::ResetInstance();
    SoundFixture::TearDown();
  }
};

TEST_F(SoundStartTest, TheStartBuildsOneSetAndAppliesTheSavedSettings) {
  // Saved before InitGame, since the start reads the settings while it builds the set.
  SecurePrefs::SetFloat(SoundManager::PREF_MUSIC_VOLUMN, 0.5f);
  SecurePrefs::SetInt(SoundManager::PREF_ON_SOUND, 0);
  BaseScene::InitGame();
  ASSERT_NE(SoundManager::GetGameMusic(), nullptr);
  // Living in the persistent scene is what lets the set outlast scene changes.
  EXPECT_EQ(SoundManager::GetGameMusic()->gameObject()->scene(), SceneManager::GetPersistentScene());
  EXPECT_FLOAT_EQ(Source(ESound::MUSIC_GAME_1)->volume(), BaseVolume(ESound::MUSIC_GAME_1) * 0.5f);
  EXPECT_FALSE(SoundManager::IsOnSound());

  // Runs the steps a second time, which must find the existing set and not add another.
  StartSequence::Run();
  EXPECT_EQ(GameObject::FindGameObjectsWithTag(GameSoundSet::TAG).size(), 1u);
}

TEST_F(SoundStartTest, TheHomeScenePlaysTheHomeMusic) {
  BaseScene::InitGame();
  // A race tune is playing first, so the home scene has to replace it and not merely start music
  // from silence.
  SoundManager::PlayMusic(ESound::MUSIC_GAME_1);
  ASSERT_TRUE(SceneManager::LoadSceneNow(MySceneManager::SceneName(EScene::HOME)));
  Frames(1);
  EXPECT_TRUE(SoundManager::IsPlayingMusic(ESound::MUSIC_HOME));
  EXPECT_TRUE(SoundManager::IsPlaySound(ESound::MUSIC_HOME));
  EXPECT_FALSE(SoundManager::IsPlaySound(ESound::MUSIC_GAME_1));
}

}  // namespace
