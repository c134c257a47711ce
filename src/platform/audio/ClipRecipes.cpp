#include "platform/audio/ClipRecipes.h"

#include <initializer_list>

#include "platform/audio/ClipSynth.h"

namespace {
using W = Waveform;

float Hz(const char* note) { return ClipSynth::NoteFrequency(note); }

Envelope Env(float attack, float decay, float sustain, float release) { return {attack, decay, sustain, release}; }
// Struck sounds: a fast rise, then a fall to silence over decay seconds.
Envelope Pluck(float decay, float release = 0.03f) { return {0.002f, decay, 0.0f, release}; }
// Full level from the first to the last sample: layers that run through a whole loop.
Envelope Steady() { return {0.0f, 0.0f, 1.0f, 0.0f}; }

SynthLayer Tone(W wave, float start, float hold, float hz, float gain, Envelope env) {
  SynthLayer l;
  l.waveform = wave;
  l.startSeconds = start;
  l.holdSeconds = hold;
  l.frequencyHz = hz;
  l.gain = gain;
  l.envelope = env;
  return l;
}
SynthLayer Sweep(SynthLayer l, float endHz, float seconds = 0.0f) {
  l.endFrequencyHz = endHz;
  l.sweepSeconds = seconds;
  return l;
}
SynthLayer LowPass(SynthLayer l, float hz, float endHz = 0.0f, float q = 0.707f) {
  l.lowPassHz = hz;
  l.lowPassEndHz = endHz;
  l.resonance = q;
  return l;
}
SynthLayer HighPass(SynthLayer l, float hz) {
  l.highPassHz = hz;
  return l;
}
SynthLayer Vibrato(SynthLayer l, float hz, float semitones) {
  l.vibratoHz = hz;
  l.vibratoSemitones = semitones;
  return l;
}
SynthLayer Tremolo(SynthLayer l, float hz, float depth) {
  l.tremoloHz = hz;
  l.tremoloDepth = depth;
  return l;
}
SynthLayer Drive(SynthLayer l, float drive) {
  l.drive = drive;
  return l;
}
SynthLayer Pan(SynthLayer l, float pan) {
  l.pan = pan;
  return l;
}
SynthLayer Detune(SynthLayer l, float cents) {
  l.detuneCents = cents;
  return l;
}
SynthLayer Seed(SynthLayer l, uint32_t seed) {
  l.seed = seed;
  return l;
}
SynthLayer Pulse(SynthLayer l, float width) {
  l.pulseWidth = width;
  return l;
}

SoundRecipe Effect(float seconds, float volume, std::vector<SynthLayer> layers) {
  SoundRecipe r;
  r.lengthSeconds = seconds;
  r.volume = volume;
  r.layers = std::move(layers);
  return r;
}

// A bell-like strike: a body tone with two inharmonic partials that die away faster.
void Bell(std::vector<SynthLayer>& out, float start, float hz, float gain, float decay) {
  out.push_back(Tone(W::SINE, start, 0.01f, hz, gain, Pluck(decay, 0.1f)));
  out.push_back(Tone(W::SINE, start, 0.01f, hz * 2.76f, gain * 0.35f, Pluck(decay * 0.5f, 0.05f)));
  out.push_back(Tone(W::SINE, start, 0.01f, hz * 5.4f, gain * 0.15f, Pluck(decay * 0.25f, 0.03f)));
}

// Glittery high noise that flickers: the shine under pickups and rewards.
SynthLayer Sparkle(float start, float seconds, float gain, uint32_t seed) {
  return Seed(Tremolo(HighPass(Tone(W::WHITE_NOISE, start, seconds * 0.3f, 0, gain,
                                    Env(0.01f, seconds * 0.5f, 0.3f, seconds * 0.4f)),
                               7000),
                      17, 0.9f),
              seed);
}

// A quick run of plucked notes, step seconds apart.
void Arpeggio(std::vector<SynthLayer>& out, W wave, float start, float step, std::initializer_list<const char*> notes,
              float gain, float decay) {
  float t = start;
  for (const char* n : notes) {
    out.push_back(LowPass(Tone(wave, t, step, Hz(n), gain, Env(0.002f, decay, 0.25f, decay)), 6000));
    t += step;
  }
}

// Brass-like lead for fanfares: detuned saws through a soft filter with a little vibrato.
SynthLayer Brass(float gain) {
  return Vibrato(Detune(LowPass(Tone(W::SAW, 0, 0.1f, 440, gain, Env(0.02f, 0.15f, 0.75f, 0.18f)), 2600, 0, 1.0f), 9),
                 5.5f, 0.12f);
}

SynthTrack Track(SynthLayer instrument, std::string pattern, float stepBeats = 0.5f, float gate = 0.85f) {
  SynthTrack t;
  t.instrument = instrument;
  t.pattern = std::move(pattern);
  t.stepBeats = stepBeats;
  t.gate = gate;
  return t;
}

// Drum kit: every piece is a hit at its own pitch ("x" loud, "o" soft).
SynthLayer Kick(float gain) {
  return Drive(Sweep(Tone(W::SINE, 0, 0.02f, 150, gain, Env(0.001f, 0.28f, 0.0f, 0.05f)), 45, 0.09f), 1.5f);
}
SynthLayer SnareNoise(float gain) {
  return LowPass(HighPass(Tone(W::WHITE_NOISE, 0, 0.02f, 0, gain, Env(0.001f, 0.14f, 0.0f, 0.06f)), 1400), 9000);
}
SynthLayer SnareBody(float gain) {
  return Sweep(Tone(W::TRIANGLE, 0, 0.02f, 200, gain, Env(0.001f, 0.08f, 0.0f, 0.03f)), 150, 0.05f);
}
SynthLayer Hat(float gain) {
  return Pan(HighPass(Tone(W::WHITE_NOISE, 0, 0.01f, 0, gain, Env(0.001f, 0.035f, 0.0f, 0.02f)), 7500), 0.35f);
}
SynthLayer Cymbal(float gain) {
  return Pan(HighPass(Tone(W::WHITE_NOISE, 0, 0.01f, 0, gain, Env(0.001f, 1.3f, 0.0f, 0.3f)), 5000), -0.3f);
}

// One step pattern string from bars written separately.
std::string Bars(std::initializer_list<const char*> bars) {
  std::string s;
  for (const char* b : bars) {
    if (!s.empty()) s += " | ";
    s += b;
  }
  return s;
}

SoundRecipe Song(float bpm, float beats, float volume) {
  SoundRecipe r;
  r.channels = 2;
  r.loop = true;
  r.music = true;
  r.volume = volume;
  r.peak = 0.85f;
  r.bpm = bpm;
  r.beats = beats;
  return r;
}

// ---- Race ----

SoundRecipe Engine() {
  // Two seconds, and every pitch and wobble a whole number of hertz, so the loop is a clean
  // circle even before the crossfade. A cartoon "brrrm": a driven saw over a sub pulse, chugging
  // at 25 Hz, with some brown-noise grit. Pitch 2.4 lifts the 50 Hz body to 120 Hz.
  const float loop = 2.0f;
  SoundRecipe r =
      Effect(loop, 0.55f,
             {
                 Tremolo(Drive(LowPass(Tone(W::SAW, 0, loop, 50, 0.7f, Steady()), 700, 0, 1.3f), 2.0f), 25, 0.45f),
                 LowPass(Pulse(Tone(W::SQUARE, 0, loop, 25, 0.45f, Steady()), 0.3f), 260),
                 Tone(W::SINE, 0, loop, 100, 0.25f, Steady()),
                 Tremolo(LowPass(Tone(W::BROWN_NOISE, 0, loop, 0, 0.35f, Steady()), 900), 25, 0.8f),
             });
  r.loop = true;
  return r;
}

SoundRecipe Crash() {
  std::vector<SynthLayer> l = {
      Sweep(Tone(W::SINE, 0, 0.02f, 110, 0.9f, Pluck(0.22f)), 40, 0.2f),                // body thump
      LowPass(Tone(W::BROWN_NOISE, 0, 0.03f, 0, 0.8f, Pluck(0.3f, 0.1f)), 1400),        // crunch
      HighPass(Tone(W::WHITE_NOISE, 0, 0.01f, 0, 0.45f, Pluck(0.09f)), 2500),           // rattle
      LowPass(Drive(Tone(W::SQUARE, 0.005f, 0.02f, 170, 0.3f, Pluck(0.12f)), 4), 900),  // clank
      Tone(W::SINE, 0.01f, 0.01f, 523, 0.18f, Pluck(0.35f, 0.1f)),                      // metal ring
      Tone(W::SINE, 0.01f, 0.01f, 1187, 0.1f, Pluck(0.25f, 0.08f)),
      Seed(HighPass(Tone(W::WHITE_NOISE, 0.09f, 0.01f, 0, 0.2f, Pluck(0.05f)), 3000), 7),  // bounce
  };
  return Effect(0.45f, 0.9f, l);
}

SoundRecipe HeadHit() {
  // A cartoon bonk and a slide whistle falling away.
  return Effect(
      0.7f, 1.0f,
      {
          Sweep(Tone(W::SINE, 0, 0.03f, 620, 0.8f, Pluck(0.14f)), 310, 0.12f),
          Sweep(Tone(W::TRIANGLE, 0, 0.02f, 1240, 0.3f, Pluck(0.08f)), 620, 0.1f),
          HighPass(Tone(W::WHITE_NOISE, 0, 0.005f, 0, 0.3f, Pluck(0.02f)), 2000),
          Vibrato(Sweep(Tone(W::SINE, 0.15f, 0.35f, 1400, 0.35f, Env(0.03f, 0.1f, 0.8f, 0.15f)), 480), 7, 0.4f),
      });
}

SoundRecipe Land() {
  return Effect(0.3f, 0.8f,
                {
                    Sweep(Tone(W::SINE, 0, 0.02f, 120, 1.0f, Pluck(0.18f)), 45, 0.15f),
                    LowPass(Tone(W::BROWN_NOISE, 0, 0.02f, 0, 0.6f, Pluck(0.12f)), 450),
                    Vibrato(Tone(W::SINE, 0.02f, 0.05f, 190, 0.2f, Pluck(0.2f, 0.05f)), 14, 1.0f),  // springs
                });
}

SoundRecipe Coin() {
  // The classic two-note pickup, with a bell shimmer on the second note.
  std::vector<SynthLayer> l = {
      LowPass(Tone(W::SQUARE, 0, 0.07f, Hz("B5"), 0.3f, Env(0.001f, 0.05f, 0.8f, 0.01f)), 6000),
      LowPass(Tone(W::SQUARE, 0.07f, 0.05f, Hz("E6"), 0.3f, Env(0.001f, 0.25f, 0.25f, 0.25f)), 6000),
      Tone(W::TRIANGLE, 0.07f, 0.05f, Hz("E6"), 0.4f, Pluck(0.4f, 0.1f)),
  };
  Bell(l, 0.07f, Hz("E7"), 0.12f, 0.3f);
  return Effect(0.5f, 0.8f, l);
}

SoundRecipe Fuel() {
  // Two bubbly glugs and a bright chime: the tank fills up.
  std::vector<SynthLayer> l = {
      Sweep(Tone(W::SINE, 0, 0.06f, 260, 0.6f, Env(0.003f, 0.07f, 0.3f, 0.04f)), 640),
      Sweep(Tone(W::SINE, 0.1f, 0.06f, 390, 0.6f, Env(0.003f, 0.07f, 0.3f, 0.04f)), 960),
      Tone(W::TRIANGLE, 0.2f, 0.05f, Hz("G6"), 0.35f, Pluck(0.4f, 0.1f)),
  };
  Bell(l, 0.2f, Hz("G6"), 0.2f, 0.45f);
  return Effect(0.7f, 0.8f, l);
}

SoundRecipe Star() {
  std::vector<SynthLayer> l;
  Arpeggio(l, W::TRIANGLE, 0, 0.045f, {"C6", "E6", "G6"}, 0.4f, 0.2f);
  l.push_back(Vibrato(Tone(W::TRIANGLE, 0.135f, 0.15f, Hz("C7"), 0.4f, Env(0.002f, 0.3f, 0.4f, 0.35f)), 6, 0.25f));
  Bell(l, 0.135f, Hz("C7"), 0.15f, 0.6f);
  l.push_back(Sparkle(0, 0.7f, 0.12f, 3));
  return Effect(0.75f, 0.8f, l);
}

SoundRecipe FlipBonus() {
  // A quick brassy "ta-da": a rising triad and a held chord.
  std::vector<SynthLayer> l;
  const float step = 0.06f;
  const char* run[] = {"G4", "B4", "D5"};
  for (int i = 0; i < 3; ++i) {
    SynthLayer b = Brass(0.45f);
    b.startSeconds = step * i;
    b.holdSeconds = step;
    b.frequencyHz = Hz(run[i]);
    l.push_back(b);
  }
  for (const char* n : {"G5", "D5", "B4"}) {
    SynthLayer b = Brass(0.35f);
    b.startSeconds = step * 3;
    b.holdSeconds = 0.3f;
    b.frequencyHz = Hz(n);
    l.push_back(b);
  }
  l.push_back(Sparkle(step * 3, 0.5f, 0.1f, 11));
  return Effect(0.75f, 0.9f, l);
}

SoundRecipe Booster() {
  // A rising rocket roar under a whoosh that opens up.
  return Effect(
      1.0f, 0.85f,
      {
          LowPass(Tone(W::WHITE_NOISE, 0, 0.5f, 0, 0.7f, Env(0.05f, 0.3f, 0.6f, 0.45f)), 400, 6000, 2.5f),
          LowPass(Drive(Sweep(Tone(W::SAW, 0, 0.5f, 110, 0.35f, Env(0.04f, 0.2f, 0.7f, 0.4f)), 440, 0.6f), 2), 1500),
          LowPass(Tone(W::BROWN_NOISE, 0, 0.5f, 0, 0.5f, Env(0.02f, 0.2f, 0.7f, 0.45f)), 300),
      });
}

SoundRecipe Splash() {
  std::vector<SynthLayer> l = {
      LowPass(Tone(W::WHITE_NOISE, 0, 0.05f, 0, 0.7f, Env(0.005f, 0.35f, 0.1f, 0.25f)), 3500, 700),
      LowPass(Tone(W::BROWN_NOISE, 0, 0.05f, 0, 0.5f, Pluck(0.3f, 0.1f)), 500),
  };
  // Bubbles rising after the splash, at fixed spots so every run sounds the same.
  const float times[] = {0.08f, 0.15f, 0.21f, 0.3f, 0.36f, 0.45f};
  const float starts[] = {420, 600, 380, 700, 520, 820};
  for (int i = 0; i < 6; ++i)
    l.push_back(Sweep(Tone(W::SINE, times[i], 0.025f, starts[i], 0.3f - 0.03f * i, Env(0.002f, 0.03f, 0.2f, 0.02f)),
                      starts[i] * 2.4f));
  return Effect(0.6f, 0.8f, l);
}

SoundRecipe CountBeep() {
  return Effect(0.25f, 0.9f,
                {
                    LowPass(Tone(W::SQUARE, 0, 0.13f, Hz("A5"), 0.35f, Env(0.002f, 0.05f, 0.7f, 0.06f)), 5000),
                    Tone(W::SINE, 0, 0.13f, Hz("A5"), 0.5f, Env(0.002f, 0.05f, 0.7f, 0.08f)),
                });
}

SoundRecipe CountGo() {
  return Effect(0.7f, 1.0f,
                {
                    LowPass(Tone(W::SQUARE, 0, 0.4f, Hz("A6"), 0.3f, Env(0.002f, 0.1f, 0.6f, 0.2f)), 6000),
                    Tone(W::SINE, 0, 0.4f, Hz("A6"), 0.4f, Env(0.002f, 0.1f, 0.6f, 0.25f)),
                    LowPass(Tone(W::SQUARE, 0, 0.4f, Hz("A5"), 0.2f, Env(0.002f, 0.1f, 0.6f, 0.2f)), 4000),
                });
}

// Fanfares share a shape: brass melody, a brass harmony an octave down, and drums.
SoundRecipe Fanfare(float bpm, float beats, const std::string& melody, const std::string& harmony,
                    const std::string& kicks, const std::string& snares, const std::string& cymbal, float volume) {
  SoundRecipe r;
  r.volume = volume;
  r.bpm = bpm;
  r.beats = beats;
  r.tracks = {
      Track(Brass(0.55f), melody, 0.5f, 0.9f),
      Track(Pulse(LowPass(Tone(W::SQUARE, 0, 0.1f, 220, 0.25f, Env(0.01f, 0.2f, 0.6f, 0.2f)), 1800), 0.3f), harmony,
            0.5f, 0.9f),
      Track(Kick(0.8f), kicks),
      Track(SnareNoise(0.35f), snares, 0.25f),
      Track(SnareBody(0.25f), snares, 0.25f),
      Track(Cymbal(0.3f), cymbal),
  };
  r.echoSeconds = 0.12f;
  r.echoFeedback = 0.25f;
  r.echoMix = 0.18f;
  return r;
}

SoundRecipe Finish() {
  return Fanfare(168, 8, "G4 C5 E5 G5 - . E5 G5 - - - - . . . . . . . .", "C4 . . E4 - . C4 E4 - - - - . . . . . . . .",
                 "x . . . x . x x . . . . . . . . . . . .",
                 ". . . . . . . . . . x o x o x x x x . . . . . . . . . . . . . . . . . . . . . .",
                 ". . . . . . x . . . . . . . . . . . . .", 1.0f);
}

SoundRecipe WinVictory() {
  return Fanfare(150, 14, "C5 C5 C5 - G4 - C5 - E5 - G5 - - - E5 G5 C6 - - - - - - - . . . . . . . .",
                 "E4 E4 E4 - C4 - E4 - G4 - B4 - - - G4 B4 E5 - - - - - - - . . . . . . . .",
                 "x . x . x . x . x . x . x . x . x . . . . . . . . . . . . . . .",
                 "x x x x . . . . . . . . . . . . . . . . . . . . x o x o x x x x "
                 "x . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . .",
                 ". . . . . . . . . . . . . . . . x . . . . . . . . . . . . . . .", 1.0f);
}

SoundRecipe WinSecond() {
  return Fanfare(140, 7, "E5 G5 C6 - B5 G5 A5 - - - . . . . . . . . . .",
                 "C4 E4 G4 - D4 B3 F4 - - - . . . . . . . . . .", "x . . . x . x . . . . . . . . . . . . .",
                 ". . . . . . . . x o x x . . . . . . . . . . . . . . . . . . . . . . . . . . . .",
                 ". . . . . . x . . . . . . . . . . . . .", 0.95f);
}

SoundRecipe WinThird() {
  return Fanfare(132, 6, "C5 E5 G5 - E5 - C5 - - - . . . . . .", "E4 G4 C4 - G3 - E4 - - - . . . . . .",
                 "x . . . x . . . . . . . . . . .", ". . . . . . . . . . . . x x . . . . . . . . . . . . . . . . . . .",
                 ". . . . . . . . . . . . . . . .", 0.9f);
}

SoundRecipe Fail() {
  // The sad trombone: four falling notes, each a muted "wah", the last one wobbling.
  SoundRecipe r;
  r.volume = 0.9f;
  r.lengthSeconds = 2.6f;
  const char* notes[] = {"G3", "F#3", "F3", "E3"};
  const float starts[] = {0.0f, 0.42f, 0.84f, 1.26f};
  const float holds[] = {0.32f, 0.32f, 0.32f, 0.85f};
  for (int i = 0; i < 4; ++i) {
    SynthLayer l = Drive(
        LowPass(Tone(W::SAW, starts[i], holds[i], Hz(notes[i]), 0.6f, Env(0.03f, 0.1f, 0.8f, 0.2f)), 1600, 350, 2.0f),
        1.2f);
    if (i == 3) l = Vibrato(l, 5, 0.35f);
    r.layers.push_back(l);
    r.layers.push_back(
        LowPass(Tone(W::SQUARE, starts[i], holds[i], Hz(notes[i]) / 2, 0.2f, Env(0.03f, 0.1f, 0.8f, 0.2f)), 500));
  }
  return r;
}

// ---- Interface ----

SoundRecipe Click() {
  // A soft bubble pop: short, bright, never tiring when pressed a hundred times.
  return Effect(0.08f, 0.7f,
                {
                    Sweep(Tone(W::SINE, 0, 0.01f, 520, 0.8f, Pluck(0.045f, 0.02f)), 1150, 0.035f),
                    HighPass(Tone(W::TRIANGLE, 0, 0.005f, 2400, 0.15f, Pluck(0.015f, 0.01f)), 1500),
                });
}

SoundRecipe ShowDialog() {
  return Effect(
      0.2f, 0.7f,
      {
          Sweep(Tone(W::SINE, 0.04f, 0.03f, 320, 0.6f, Pluck(0.1f, 0.05f)), 760, 0.08f),
          LowPass(HighPass(Tone(W::WHITE_NOISE, 0, 0.05f, 0, 0.25f, Env(0.04f, 0.06f, 0.0f, 0.02f)), 1500), 800, 5000),
      });
}

SoundRecipe BoxClick() {
  // A wooden tock.
  return Effect(0.1f, 0.8f,
                {
                    Sweep(Tone(W::SINE, 0, 0.005f, 820, 0.7f, Pluck(0.05f, 0.02f)), 420, 0.03f),
                    LowPass(HighPass(Tone(W::WHITE_NOISE, 0, 0.005f, 0, 0.4f, Pluck(0.015f, 0.01f)), 1500), 4000),
                    Tone(W::TRIANGLE, 0, 0.005f, 1650, 0.15f, Pluck(0.03f, 0.01f)),
                });
}

SoundRecipe BoxOpen() {
  // The lid thunks open and a shimmering chord rolls out.
  std::vector<SynthLayer> l = {
      Sweep(Tone(W::SINE, 0, 0.02f, 140, 0.7f, Pluck(0.15f)), 60, 0.12f),
      LowPass(Tone(W::BROWN_NOISE, 0, 0.02f, 0, 0.4f, Pluck(0.1f)), 800),
  };
  float t = 0.12f;
  for (const char* n : {"C5", "E5", "G5", "C6", "E6"}) {
    l.push_back(Detune(LowPass(Tone(W::SAW, t, 0.5f - t * 0.5f, Hz(n), 0.22f, Env(0.03f, 0.3f, 0.5f, 0.5f)), 3000), 8));
    t += 0.05f;
  }
  Bell(l, 0.35f, Hz("C7"), 0.15f, 0.7f);
  l.push_back(Sparkle(0.15f, 1.0f, 0.12f, 5));
  return Effect(1.2f, 0.9f, l);
}

SoundRecipe GetReward() {
  std::vector<SynthLayer> l;
  Arpeggio(l, W::TRIANGLE, 0, 0.07f, {"C5", "E5", "G5", "C6", "E6", "G6"}, 0.35f, 0.3f);
  for (const char* n : {"C6", "E6", "G6"})
    l.push_back(Vibrato(Tone(W::TRIANGLE, 0.42f, 0.3f, Hz(n), 0.25f, Env(0.01f, 0.3f, 0.5f, 0.4f)), 6, 0.15f));
  Bell(l, 0.42f, Hz("C7"), 0.18f, 0.8f);
  l.push_back(Sparkle(0.3f, 0.9f, 0.12f, 9));
  return Effect(1.25f, 0.9f, l);
}

SoundRecipe UpgradeCar() {
  // Power-up: a wobbling rise and a quick run on top.
  std::vector<SynthLayer> l = {
      LowPass(
          Vibrato(Sweep(Pulse(Tone(W::SQUARE, 0, 0.45f, 220, 0.25f, Env(0.01f, 0.1f, 0.8f, 0.1f)), 0.25f), 880, 0.45f),
                  12, 0.5f),
          3500),
  };
  Arpeggio(l, W::TRIANGLE, 0.1f, 0.05f, {"C5", "E5", "G5", "C6", "E6", "G6", "C7"}, 0.3f, 0.15f);
  Bell(l, 0.45f, Hz("C7"), 0.2f, 0.5f);
  return Effect(1.0f, 0.9f, l);
}

SoundRecipe EngineStart() {
  // The starter cranks twice, the engine catches, revs and settles.
  return Effect(
      1.7f, 0.85f,
      {
          Tremolo(LowPass(Tone(W::SQUARE, 0, 0.5f, 32, 0.5f, Env(0.02f, 0.1f, 0.9f, 0.05f)), 700), 7, 0.9f),
          Tremolo(LowPass(Tone(W::BROWN_NOISE, 0, 0.5f, 0, 0.3f, Env(0.02f, 0.1f, 0.9f, 0.05f)), 1200), 7, 0.9f),
          Tremolo(Drive(LowPass(Sweep(Tone(W::SAW, 0.5f, 0.4f, 45, 0.7f, Env(0.01f, 0.1f, 0.9f, 0.05f)), 115, 0.35f),
                                900, 0, 1.3f),
                        2),
                  25, 0.4f),
          Tremolo(Drive(LowPass(Sweep(Tone(W::SAW, 0.95f, 0.45f, 115, 0.65f, Env(0.01f, 0.1f, 0.9f, 0.25f)), 55, 0.4f),
                                800, 0, 1.3f),
                        2),
                  25, 0.4f),
          Tremolo(LowPass(Tone(W::BROWN_NOISE, 0.5f, 0.9f, 0, 0.3f, Env(0.01f, 0.1f, 0.8f, 0.25f)), 900), 25, 0.8f),
      });
}

SoundRecipe UnlockLevel() {
  std::vector<SynthLayer> l = {
      HighPass(Tone(W::WHITE_NOISE, 0, 0.005f, 0, 0.5f, Pluck(0.012f, 0.005f)), 2500),  // the lock
      Tone(W::SINE, 0, 0.005f, 2600, 0.3f, Pluck(0.05f, 0.02f)),
      Seed(HighPass(Tone(W::WHITE_NOISE, 0.06f, 0.005f, 0, 0.4f, Pluck(0.012f, 0.005f)), 2500), 4),
  };
  Arpeggio(l, W::TRIANGLE, 0.15f, 0.06f, {"E5", "G#5", "B5", "E6"}, 0.35f, 0.35f);
  Bell(l, 0.39f, Hz("E7"), 0.15f, 0.6f);
  l.push_back(Sparkle(0.2f, 0.8f, 0.1f, 13));
  return Effect(1.0f, 0.9f, l);
}

SoundRecipe ChangeMedal() {
  std::vector<SynthLayer> l;
  Bell(l, 0, Hz("D6"), 0.5f, 0.9f);
  Bell(l, 0.12f, Hz("A6"), 0.35f, 0.8f);
  l.push_back(Sparkle(0, 1.0f, 0.12f, 21));
  return Effect(1.0f, 0.9f, l);
}

// ---- Music ----

SynthLayer Bass(float gain) {
  return Drive(LowPass(Tone(W::SAW, 0, 0.1f, 110, gain, Env(0.004f, 0.15f, 0.5f, 0.06f)), 900, 0, 1.2f), 1.2f);
}
SynthLayer SoftBass(float gain) {
  return LowPass(Tone(W::TRIANGLE, 0, 0.1f, 110, gain, Env(0.004f, 0.2f, 0.6f, 0.08f)), 1200);
}
SynthLayer Stab(float gain, float pan) {
  return Pan(LowPass(Pulse(Tone(W::SQUARE, 0, 0.1f, 440, gain, Env(0.003f, 0.12f, 0.2f, 0.06f)), 0.3f), 2400), pan);
}
SynthLayer Lead(W wave, float gain, float pan) {
  return Pan(Vibrato(LowPass(Tone(wave, 0, 0.1f, 440, gain, Env(0.006f, 0.15f, 0.6f, 0.12f)), 4500), 5.2f, 0.12f), pan);
}

void AddDrums(SoundRecipe& r, const std::string& kick, const std::string& snare, const std::string& hat,
              const std::string& cymbal, float level) {
  r.tracks.push_back(Track(Kick(0.5f * level), kick));
  r.tracks.push_back(Track(SnareNoise(0.5f * level), snare));
  r.tracks.push_back(Track(SnareBody(0.3f * level), snare));
  r.tracks.push_back(Track(Hat(0.3f * level), hat));
  if (!cymbal.empty()) r.tracks.push_back(Track(Cymbal(0.22f * level), cymbal));
}

// A cymbal on the first beat of the first and fifth bars of an eight-bar loop in eighths.
std::string EveryFourBars() {
  std::string s = "x";
  for (int i = 1; i < 32; ++i) s += " .";
  return s;
}

SoundRecipe MusicHome() {
  // Relaxed and sunny, C major: | C | Am | F | G | C | Am | Dm | G |, 8 bars at 128 bpm (15 s).
  SoundRecipe r = Song(128, 32, 0.55f);
  const std::string melody =
      Bars({"E5 . G5 . A5 G5 E5 .", "C5 - - . D5 E5 - .", "F5 . A5 . C6 A5 F5 .", "D5 - - . E5 D5 B4 .",
            "E5 . G5 . A5 G5 E5 G5", "A5 - - . G5 E5 - .", "F5 . E5 . D5 . C5 D5", "B4 - - - D5 - G4 ."});
  const std::string bass =
      Bars({"C3 . G3 . C3 C3 G2 .", "A2 . E3 . A2 A2 E3 .", "F2 . C3 . F2 F2 C3 .", "G2 . D3 . G2 G2 B2 .",
            "C3 . G3 . C3 C3 G2 .", "A2 . E3 . A2 A2 E3 .", "D3 . A2 . D3 D3 A2 .", "G2 . D3 . G2 A2 B2 ."});
  const std::string chords = Bars({"C4+E4+G4 . . C4+E4+G4 . . C4+E4+G4 .", "A3+C4+E4 . . A3+C4+E4 . . A3+C4+E4 .",
                                   "A3+C4+F4 . . A3+C4+F4 . . A3+C4+F4 .", "B3+D4+G4 . . B3+D4+G4 . . B3+D4+G4 .",
                                   "C4+E4+G4 . . C4+E4+G4 . . C4+E4+G4 .", "A3+C4+E4 . . A3+C4+E4 . . A3+C4+E4 .",
                                   "A3+D4+F4 . . A3+D4+F4 . . A3+D4+F4 .", "B3+D4+G4 . . B3+D4+G4 . . B3+D4+G4 ."});
  r.tracks = {
      Track(Lead(W::TRIANGLE, 0.5f, 0.1f), melody),
      Track(Lead(W::SQUARE, 0.08f, -0.25f), melody),
      Track(SoftBass(0.45f), bass),
      Track(Stab(0.3f, -0.3f), chords),
  };
  AddDrums(r, "x . . . x . . .", ". . x . . . x .", "o o o o o o o x", EveryFourBars(), 0.8f);
  r.echoSeconds = 60.0f / 128 * 0.75f;
  r.echoFeedback = 0.3f;
  r.echoMix = 0.2f;
  return r;
}

SoundRecipe MusicGame1() {
  // Bright and driving, D major: | D | Bm | G | A | x2, 8 bars at 150 bpm (12.8 s).
  SoundRecipe r = Song(150, 32, 0.5f);
  const std::string melody =
      Bars({"A5 - F#5 - D5 - F#5 A5", "B5 - - . A5 F#5 D5 .", "G5 - B5 - D6 - B5 G5", "A5 - - - E5 - C#5 .",
            "D5 F#5 A5 D6 - . A5 .", "B5 A5 F#5 D5 - . F#5 .", "G5 . G5 A5 B5 . D6 .", "C#6 - - - E6 - - ."});
  const std::string bass = Bars({"D2 D3 D2 D3 D2 D3 D2 D3", "B1 B2 B1 B2 B1 B2 B1 B2", "G1 G2 G1 G2 G1 G2 G1 G2",
                                 "A1 A2 A1 A2 A1 A2 A1 A2", "D2 D3 D2 D3 D2 D3 D2 D3", "B1 B2 B1 B2 B1 B2 B1 B2",
                                 "G1 G2 G1 G2 G1 G2 G1 G2", "A1 A2 A1 A2 B1 B2 C#2 C#3"});
  const std::string chords =
      Bars({". F#4+A4+D5 . F#4+A4+D5 . F#4+A4+D5 . F#4+A4+D5", ". F#4+B4+D5 . F#4+B4+D5 . F#4+B4+D5 . F#4+B4+D5",
            ". G4+B4+D5 . G4+B4+D5 . G4+B4+D5 . G4+B4+D5", ". E4+A4+C#5 . E4+A4+C#5 . E4+A4+C#5 . E4+A4+C#5",
            ". F#4+A4+D5 . F#4+A4+D5 . F#4+A4+D5 . F#4+A4+D5", ". F#4+B4+D5 . F#4+B4+D5 . F#4+B4+D5 . F#4+B4+D5",
            ". G4+B4+D5 . G4+B4+D5 . G4+B4+D5 . G4+B4+D5", ". E4+A4+C#5 . E4+A4+C#5 . E4+A4+C#5 . E4+A4+C#5"});
  r.tracks = {
      Track(Pulse(Lead(W::SQUARE, 0.3f, 0.15f), 0.5f), melody),
      Track(Lead(W::TRIANGLE, 0.3f, -0.15f), melody),
      Track(Bass(0.45f), bass),
      Track(Stab(0.28f, -0.35f), chords),
  };
  AddDrums(r, "x . x . x . x .", ". . x . . . x .", "o x o x o x o x", EveryFourBars(), 1.0f);
  r.echoSeconds = 60.0f / 150 * 0.75f;
  r.echoFeedback = 0.25f;
  r.echoMix = 0.15f;
  return r;
}

SoundRecipe MusicGame2() {
  // Surf-pop in F major: | F | Dm | Bb | C | x2, 8 bars at 140 bpm (13.7 s).
  SoundRecipe r = Song(140, 32, 0.5f);
  const std::string melody =
      Bars({"C5 F5 A5 - G5 F5 - .", "D5 F5 A5 - G5 F5 - .", "D5 - F5 - Bb5 - A5 G5", "E5 - - - G5 - - .",
            "A5 - C6 - A5 F5 - .", "F5 - A5 - F5 D5 - .", "Bb5 A5 G5 F5 - . D5 .", "E5 - G5 - C6 - - ."});
  const std::string bass =
      Bars({"F2 . A2 . C3 . A2 .", "D2 . F2 . A2 . F2 .", "Bb1 . D2 . F2 . D2 .", "C2 . E2 . G2 . E2 .",
            "F2 . A2 . C3 . A2 .", "D2 . F2 . A2 . F2 .", "Bb1 . D2 . F2 . D2 .", "C2 . E2 . G2 E2 C2 ."});
  const std::string chords = Bars(
      {"F4+A4+C5 F4+A4+C5 . F4+A4+C5 . F4+A4+C5 F4+A4+C5 .", "D4+F4+A4 D4+F4+A4 . D4+F4+A4 . D4+F4+A4 D4+F4+A4 .",
       "D4+F4+Bb4 D4+F4+Bb4 . D4+F4+Bb4 . D4+F4+Bb4 D4+F4+Bb4 .", "E4+G4+C5 E4+G4+C5 . E4+G4+C5 . E4+G4+C5 E4+G4+C5 .",
       "F4+A4+C5 F4+A4+C5 . F4+A4+C5 . F4+A4+C5 F4+A4+C5 .", "D4+F4+A4 D4+F4+A4 . D4+F4+A4 . D4+F4+A4 D4+F4+A4 .",
       "D4+F4+Bb4 D4+F4+Bb4 . D4+F4+Bb4 . D4+F4+Bb4 D4+F4+Bb4 .",
       "E4+G4+C5 E4+G4+C5 . E4+G4+C5 . E4+G4+C5 E4+G4+C5 ."});
  r.tracks = {
      Track(Lead(W::SAW, 0.22f, 0.2f), melody),
      Track(Lead(W::TRIANGLE, 0.35f, -0.1f), melody),
      Track(Bass(0.5f), bass),
      Track(Stab(0.22f, -0.35f), chords),
  };
  AddDrums(r, "x . . x x . . .", ". . x . . . x .", "o x o x o x o x", EveryFourBars(), 0.95f);
  r.echoSeconds = 60.0f / 140 * 0.5f;
  r.echoFeedback = 0.3f;
  r.echoMix = 0.2f;
  return r;
}

SoundRecipe MusicGame3() {
  // A quick chase in A major: | A | F#m | D | E | x2, 8 bars at 160 bpm (12 s).
  SoundRecipe r = Song(160, 32, 0.5f);
  const std::string riff = "A5 - E5 A5 - E5 C#6 B5";
  const std::string minor = "A5 - F#5 A5 - F#5 C#6 A5";
  const std::string melody = Bars({riff.c_str(), minor.c_str(), "F#5 - D5 F#5 - A5 D6 C#6", "B5 - G#5 E5 - G#5 B5 -",
                                   riff.c_str(), minor.c_str(), "D6 C#6 B5 A5 F#5 A5 D6 -", "E6 - - - D6 C#6 B5 G#5"});
  const std::string bass =
      Bars({"A1 A2 A1 A2 A1 A2 A1 A2", "F#1 F#2 F#1 F#2 F#1 F#2 F#1 F#2", "D2 D3 D2 D3 D2 D3 D2 D3",
            "E2 E3 E2 E3 E2 E3 E2 E3", "A1 A2 A1 A2 A1 A2 A1 A2", "F#1 F#2 F#1 F#2 F#1 F#2 F#1 F#2",
            "D2 D3 D2 D3 D2 D3 D2 D3", "E2 E3 E2 E3 E2 E3 G#2 G#3"});
  const std::string chords =
      Bars({". A4+C#5+E5 . A4+C#5+E5 . A4+C#5+E5 . A4+C#5+E5", ". F#4+A4+C#5 . F#4+A4+C#5 . F#4+A4+C#5 . F#4+A4+C#5",
            ". F#4+A4+D5 . F#4+A4+D5 . F#4+A4+D5 . F#4+A4+D5", ". E4+G#4+B4 . E4+G#4+B4 . E4+G#4+B4 . E4+G#4+B4",
            ". A4+C#5+E5 . A4+C#5+E5 . A4+C#5+E5 . A4+C#5+E5", ". F#4+A4+C#5 . F#4+A4+C#5 . F#4+A4+C#5 . F#4+A4+C#5",
            ". F#4+A4+D5 . F#4+A4+D5 . F#4+A4+D5 . F#4+A4+D5", ". E4+G#4+B4 . E4+G#4+B4 . E4+G#4+B4 . E4+G#4+B4"});
  r.tracks = {
      Track(Pulse(Lead(W::SQUARE, 0.25f, 0.2f), 0.25f), melody),
      Track(Lead(W::TRIANGLE, 0.3f, -0.2f), melody),
      Track(Bass(0.45f), bass),
      Track(Stab(0.24f, -0.3f), chords),
  };
  AddDrums(r, "x . x . x . x x", ". . x . . . x o", "o o x o o o x o", EveryFourBars(), 1.0f);
  r.tracks.push_back(Track(Hat(0.12f), "o o o o o o o o o o o o o o o o", 0.25f));
  r.echoSeconds = 60.0f / 160 * 0.75f;
  r.echoFeedback = 0.3f;
  r.echoMix = 0.18f;
  return r;
}
}  // namespace

std::vector<std::pair<std::string, SoundRecipe>> ClipRecipes::BuiltIn() {
  return {
      {CLICK, Click()},
      {SHOW_DIALOG, ShowDialog()},
      {GET_REWARD, GetReward()},
      {UPGRADE_CAR, UpgradeCar()},
      {BOX_CLICK, BoxClick()},
      {BOX_OPEN, BoxOpen()},
      {ENGINE_START, EngineStart()},
      {UNLOCK_LEVEL, UnlockLevel()},
      {CHANGE_MEDAL, ChangeMedal()},
      {COUNT_THREE, CountBeep()},
      {COUNT_TWO, CountBeep()},
      {COUNT_ONE, CountBeep()},
      {COUNT_GO, CountGo()},
      {WIN_VICTORY, WinVictory()},
      {WIN_SECOND_PLACE, WinSecond()},
      {WIN_THIRD_PLACE, WinThird()},
      {FINISH, Finish()},
      {FAIL, Fail()},
      {ENGINE, Engine()},
      {CRASH, Crash()},
      {HEAD_HIT, HeadHit()},
      {LAND, Land()},
      {COIN, Coin()},
      {FUEL, Fuel()},
      {STAR, Star()},
      {FLIP_BONUS, FlipBonus()},
      {BOOSTER, Booster()},
      {SPLASH, Splash()},
      {MUSIC_HOME, MusicHome()},
      {MUSIC_GAME_1, MusicGame1()},
      {MUSIC_GAME_2, MusicGame2()},
      {MUSIC_GAME_3, MusicGame3()},
  };
}
