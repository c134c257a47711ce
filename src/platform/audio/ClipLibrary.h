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
// when a player is listening (GetWhenReady). Main thread.
class ClipLibrary {
 public:
  static constexpr int MUSIC_KEPT = 2;  // music clips the library holds on to (the sources hold theirs)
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
  // Builds every effect not built yet (music waits until it is played).
  static void BuildEffects();
  // Adds a recipe or replaces one (and drops the clip built from the old one).
  static void Add(const std::string& name, SoundRecipe recipe);
  // Writes every clip (the music too when withMusic) to directory/<name>.wav (the folder is
  // created); returns how many were written.
  static int ExportWav(const std::string& directory, bool withMusic = true);
};
