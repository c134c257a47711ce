#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundRecipe.h"

// Every sound of the game by name, synthesised from its recipe (ClipRecipes) the first time it is
// asked for, or all at once by BuildAll when a windowed run opens the sound device. Main thread.
class ClipLibrary {
 public:
  // The clip called name; the same clip every time. Null for an unknown name (logged once per name).
  static std::shared_ptr<const AudioClip> Get(const std::string& name);
  // The recipe called name, or null. Its loop, music and volume say how to set up a source.
  static const SoundRecipe* Recipe(const std::string& name);
  static std::vector<std::string> Names();  // sorted
  // Builds every clip not built yet.
  static void BuildAll();
  // Adds a recipe or replaces one (and drops the clip built from the old one).
  static void Add(const std::string& name, SoundRecipe recipe);
  // Writes every clip to directory/<name>.wav (the folder is created); returns how many were written.
  static int ExportWav(const std::string& directory);
};
