#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A recipe for a synthesised sound and its parts: plain records with usable starting values, read
// by ClipSynth. Times in seconds, frequencies in hertz, gains linear (1 = unchanged).

enum class Waveform { SINE, SQUARE, SAW, TRIANGLE, WHITE_NOISE, BROWN_NOISE };

// Attack-decay-sustain-release amplitude shape of one layer or note.
struct Envelope {
  float attackSeconds = 0.005f;  // rise from silence to full level
  float decaySeconds = 0.1f;     // fall from full level to the sustain level
  float sustainLevel = 0.7f;     // level held until the release, 0..1
  float releaseSeconds = 0.1f;   // fall to silence once the hold ends
};

// One sound source of a recipe: an oscillator or noise, shaped, swept and filtered.
struct SynthLayer {
  Waveform waveform = Waveform::SINE;
  float startSeconds = 0.0f;      // onset within the clip
  float holdSeconds = 0.1f;       // from onset to the release; a struck sound (sustain 0) rings at least its decay
  float frequencyHz = 440.0f;     // pitch at the onset (noise ignores it)
  float endFrequencyHz = 0.0f;    // pitch at the end of the sweep; 0 keeps the pitch
  float sweepSeconds = 0.0f;      // length of the (exponential) sweep; 0 sweeps over hold + release
  float gain = 1.0f;              // linear amplitude
  float pulseWidth = 0.5f;        // square only: high part of a cycle, 0.05..0.95
  float detuneCents = 0.0f;       // > 0 adds a second oscillator this far above (chorus)
  float vibratoHz = 0.0f;         // pitch wobble rate
  float vibratoSemitones = 0.0f;  // pitch wobble depth
  float tremoloHz = 0.0f;         // amplitude wobble rate
  float tremoloDepth = 0.0f;      // amplitude wobble depth, 0..1
  float drive = 0.0f;             // soft saturation before the filters; 0 = clean, 1..8 = crunchy
  Envelope envelope;
  float lowPassHz = 0.0f;     // 12 dB/octave low-pass cutoff; 0 = off
  float lowPassEndHz = 0.0f;  // cutoff at the end of the layer (exponential glide); 0 keeps lowPassHz
  float highPassHz = 0.0f;    // 12 dB/octave high-pass cutoff; 0 = off
  float resonance = 0.707f;   // filter Q; 0.707 is flat, higher rings at the cutoff
  float pan = 0.0f;           // stereo clips: -1 left .. 1 right
  uint32_t seed = 1;          // noise sequence; same seed, same noise
};

// A line of music: the instrument plays one note per pattern step.
// Pattern: steps separated by spaces. A note "C4", "F#3", "Bb5" (octave 4 holds middle C),
// a chord "C4+E4+G4", "x" a hit at the instrument's own pitch (drums), "o" a soft hit,
// "-" holds the previous step's note one step longer, "." a rest; "|" bar lines are ignored.
// The pattern repeats until the recipe ends.
struct SynthTrack {
  SynthLayer instrument;   // its startSeconds, holdSeconds and frequencyHz are set per note
  float stepBeats = 0.5f;  // length of one step in beats
  float gate = 0.85f;      // part of a note's length held before its release, 0..1
  std::string pattern;
};

// A whole sound: layers and/or tracks mixed, then echoed and normalised.
struct SoundRecipe {
  float lengthSeconds = 1.0f;  // clip length; with tracks and bpm > 0 it is beats × 60 / bpm
  int channels = 1;            // 1 mono, 2 stereo
  bool loop = false;           // rendered as a circle: tails wrap to the start, no seam
  bool music = false;          // plays as music (the sound manager's music switch)
  bool ducksMusic = false;     // loud enough that the music dips under it
  float volume = 1.0f;         // suggested base volume of a source playing it, 0..1
  float peak = 0.8f;           // the loudest sample after normalising, 0..1; 0 leaves levels as mixed
  std::vector<SynthLayer> layers;
  std::vector<SynthTrack> tracks;
  float bpm = 0.0f;           // tempo of the tracks, beats per minute
  float beats = 0.0f;         // length in beats (tracks only)
  float echoSeconds = 0.0f;   // echo delay; 0 = no echo
  float echoFeedback = 0.0f;  // share of each echo fed to the next, 0..0.9
  float echoMix = 0.0f;       // level of the echoes against the dry sound, 0..1
};
