#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/SoundRecipe.h"

// Sound recipes as content: JSON files under resources/Sounds/, listed by "Sounds/SoundList"
// (the engine of each car, the music of each map style and of the home screen). The fields are
// SoundRecipe's, SynthLayer's and SynthTrack's by name; a waveform is written by its name ("SAW").
class RecipeFile {
 public:
  static constexpr const char* LIST = "Sounds/SoundList";

  // Reads one recipe. False, with the reason in error, when the text is not a recipe; a missing
  // field keeps its starting value.
  static bool Parse(const std::string& text, SoundRecipe& recipe, std::string* error = nullptr);
  // Every recipe the list names, with its sound name. What cannot be read is logged and left out.
  static std::vector<std::pair<std::string, SoundRecipe>> LoadContent();
  // The engine of a car ("ENGINE_3"), the music of a map style ("MUSIC_MAP_4").
  static std::string EngineName(int carId);
  static std::string MapMusicName(int mapId);
};
