#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundRecipe.h"

// Turns recipes into clips at AudioClip::SAMPLE_RATE. Pure and deterministic: the same recipe
// gives the same samples on every run (noise comes from the layer's seed, never from the clock).
class ClipSynth {
 public:
  // One note or hit of a pattern, in pattern steps.
  struct PatternNote {
    int step = 0;                      // first step it sounds on
    int lengthSteps = 1;               // steps it lasts (each "-" adds one)
    std::vector<float> frequenciesHz;  // chord tones; empty: the instrument's own pitch
    float gain = 1.0f;                 // linear, "o" hits are softer
  };

  // Renders the recipe; the clip is named name. The result is normalised to recipe.peak.
  static std::shared_ptr<const AudioClip> Render(const std::string& name, const SoundRecipe& recipe);
  // The same as interleaved floats in -1..1, before the 16-bit conversion.
  static FloatBlock RenderBlock(const SoundRecipe& recipe);
  static std::vector<float> RenderSamples(const SoundRecipe& recipe);  // a copy of RenderBlock's
  // Length of the clip a recipe makes, in seconds.
  static double LengthSeconds(const SoundRecipe& recipe);

  // Reads a pattern (see SynthTrack). stepCount receives the number of steps; a token that is not
  // a note is logged and taken as a rest.
  static std::vector<PatternNote> ParsePattern(const std::string& pattern, int* stepCount = nullptr);
  // "A4" is 440 Hz, "C4" middle C, "F#3"/"Gb3" sharps and flats; 0 when the text is not a note.
  static float NoteFrequency(const std::string& note);
};
