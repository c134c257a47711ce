#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundRecipe.h"

// Every sound of the game by name, synthesised from its recipe the first time it is asked for.
// Effects are built in code (ClipRecipes); the engines and the music are content, read from
// resources/Sounds/ (RecipeFile). Effects stay built once made; a music loop is big (a minute of
// stereo), so the library keeps only the few last asked for and builds music on a worker thread
// when a player is listening (GetWhenReady). Called from the main thread only; the rendering
// itself runs on worker threads.
class ClipLibrary {
 public:
  // Music clips the library holds on to (the sources hold theirs). One: a loop is 12 MB, and
  // another track starting to build lets the kept one go first.
  static constexpr int MUSIC_KEPT = 1;
  static constexpr double SILENT_LOOP_SECONDS = 1.0;

  // The clip called name, built now if need be; the same clip while it is kept. Null for an unknown
  // name (logged once per name).
  static std::shared_ptr<const AudioClip> Get(const std::string& name);
  // The clip if it is built; otherwise starts building it on a worker thread and answers null until
  // it is done. Null for an unknown name.
  static std::shared_ptr<const AudioClip> GetWhenReady(const std::string& name);
  // A short silent loop named name: what a music source plays when nothing can hear it, so a
  // headless run never synthesises a minute of music.
  static std::shared_ptr<const AudioClip> SilentLoop(const std::string& name);
  // The recipe called name, or null. Its loop, music and volume say how to set up a source.
  static const SoundRecipe* Recipe(const std::string& name);
  static std::vector<std::string> Names();  // sorted
  // Starts building every effect not built yet on a worker thread and returns at once (music
  // waits until it is played). Get still answers at any time: an effect the worker has not
  // reached is built there and then, one it is building is waited for.
  static void BuildEffects();
  // Whether the clip is built (a finished worker build counts).
  static bool IsReady(const std::string& name);
  // Share of the effects the last BuildEffects set going that are built, 0..1; 1 when it had
  // nothing to build or was never called.
  static float EffectsBuilt();
  // Adds a recipe or replaces one (and drops the clip built from the old one).
  static void Add(const std::string& name, SoundRecipe recipe);
  // Writes every clip (the music too when withMusic) to directory/<name>.wav (the folder is
  // created); returns how many were written.
  static int ExportWav(const std::string& directory, bool withMusic = true);
};
