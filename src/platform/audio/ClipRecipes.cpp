/*
 * Describes the game's effects as data: functions that assemble layers of tones and noise, or note
 * patterns for fanfares, into recipes without rendering a sample. The small helpers take a layer
 * by value, set a few fields and hand the copy on, so they nest from the inside out, starting at
 * Tone. Each helper writes fields of its own, so the order of nesting after Tone makes no
 * difference to the result. BuiltIn pairs the finished recipes with their names for ClipLibrary,
 * which has ClipSynth render them later. No state is shared between recipes.
 */
#include "platform/audio/ClipRecipes.h"

#include <initializer_list>

#include "platform/audio/ClipSynth.h"

namespace {
using W = Waveform;

// Resolves the note while the recipe is being built, so a layer stores a plain frequency. The
// patterns given to Track stay text instead.
float Hz(const char* note) { return ClipSynth::NoteFrequency(note); }

// The values reach Envelope by position, so the order attack, decay, sustain, release has to match
// its members.
Envelope Env(float attack, float decay, float sustain, float release) { return {attack, decay, sustain, release}; }
// Struck sounds: a fast rise, then a fall to silence over decay seconds.
Envelope Pluck(float decay, float release = 0.03f) { return {0.002f, decay, 0.0f, release}; }
// Fields not set here keep SynthLayer's defaults until another helper changes them. Noise layers
// pass 0 for hz because noise has no pitch of its own.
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
// Sets all three filter fields each time, so a second LowPass around the same layer would replace
// the first one entirely. To give a q without a moving cutoff, pass 0 for endHz, as Brass does.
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
// In cents, a hundredth of a semitone, while Vibrato takes whole semitones.
SynthLayer Detune(SynthLayer l, float cents) {
  l.detuneCents = cents;
  return l;
}
// The seeds are constants written into the recipes, so a recipe carries the same ones each time it
// is built.
SynthLayer Seed(SynthLayer l, uint32_t seed) {
  l.seed = seed;
  return l;
}
// Only has a point on a SQUARE layer, the one waveform here with a width to change.
SynthLayer Pulse(SynthLayer l, float width) {
  l.pulseWidth = width;
  return l;
}

// For recipes timed in seconds. Callers pass their list by value, so the vector they filled is
// copied in and then moved into the recipe.
SoundRecipe Effect(float seconds, float volume, std::vector<SynthLayer> layers) {
  SoundRecipe r;
  r.lengthSeconds = seconds;
  r.volume = volume;
  r.layers = std::move(layers);
  return r;
}

// Loud moments the music makes room for.
SoundRecipe Ducking(SoundRecipe r) {
  // Wraps a finished Effect. Fanfare and Fail fill in their recipes by hand and set this flag
  // themselves.
  r.ducksMusic = true;
  return r;
}

// A bell-like strike: a body tone with two inharmonic partials that die away faster.
void Bell(std::vector<SynthLayer>& out, float start, float hz, float gain, float decay) {
  // Appends three layers rather than returning one. The partials are not whole multiples of hz,
  // which is what makes the tone metallic. With gain 0.12 and decay 0.3, as in Coin, they get
  // gains 0.042 and 0.018 and decays 0.15 and 0.075, so the strike starts bright and ends as a
  // nearly pure tone.
  out.push_back(Tone(W::SINE, start, 0.01f, hz, gain, Pluck(decay, 0.1f)));
  out.push_back(Tone(W::SINE, start, 0.01f, hz * 2.76f, gain * 0.35f, Pluck(decay * 0.5f, 0.05f)));
  out.push_back(Tone(W::SINE, start, 0.01f, hz * 5.4f, gain * 0.15f, Pluck(decay * 0.25f, 0.03f)));
}

// Glittery high noise that flickers: the shine under pickups and rewards.
SynthLayer Sparkle(float start, float seconds, float gain, uint32_t seed) {
  // The envelope scales with seconds: 0.7 gives a hold of 0.21, a decay of 0.35 and a release of
  // 0.28. Each recipe that uses it passes a different seed.
  return Seed(Tremolo(HighPass(Tone(W::WHITE_NOISE, start, seconds * 0.3f, 0, gain,
                                    Env(0.01f, seconds * 0.5f, 0.3f, seconds * 0.4f)),
                               7000),
                      17, 0.9f),
              seed);
}

// A quick run of plucked notes, step seconds apart.
void Arpeggio(std::vector<SynthLayer>& out, W wave, float start, float step, std::initializer_list<const char*> notes,
              float gain, float decay) {
  // Note n starts at start + n * step, so the run is over at start + count * step. Callers place
  // their closing bell or chord at that moment with a literal time: six notes of 0.07 from 0 lead
  // to 0.42 in GetReward. Changing the step or the number of notes means moving those times too.
  float t = start;
  for (const char* n : notes) {
    out.push_back(LowPass(Tone(wave, t, step, Hz(n), gain, Env(0.002f, decay, 0.25f, decay)), 6000));
    t += step;
  }
}

// Brass-like lead for fanfares: detuned saws through a soft filter with a little vibrato.
SynthLayer Brass(float gain) {
  // The start, hold and 440 Hz are only fill-in values. FlipBonus overwrites all three for each
  // note, and Fanfare pairs the layer with a melody pattern.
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
  // The fast drop from 150 to 45 Hz gives the beater's knock and then the low thud.
  return Drive(Sweep(Tone(W::SINE, 0, 0.02f, 150, gain, Env(0.001f, 0.28f, 0.0f, 0.05f)), 45, 0.09f), 1.5f);
}
// Half of a snare hit: the rattle, kept between 1400 and 9000 Hz. SnareBody supplies the drum's
// tone, so both need the same pattern.
SynthLayer SnareNoise(float gain) {
  return LowPass(HighPass(Tone(W::WHITE_NOISE, 0, 0.02f, 0, gain, Env(0.001f, 0.14f, 0.0f, 0.06f)), 1400), 9000);
}
SynthLayer SnareBody(float gain) {
  return Sweep(Tone(W::TRIANGLE, 0, 0.02f, 200, gain, Env(0.001f, 0.08f, 0.0f, 0.03f)), 150, 0.05f);
}
// Rings far longer than the other drums, with a decay of 1.3 s against 0.28 or less, and sits off
// centre.
SynthLayer Cymbal(float gain) {
  return Pan(HighPass(Tone(W::WHITE_NOISE, 0, 0.01f, 0, gain, Env(0.001f, 1.3f, 0.0f, 0.3f)), 5000), -0.3f);
}

// ---- Race ----

SoundRecipe Crash() {
  // Most layers strike together, and their different decays make the sound thin out from thump and
  // crunch to the ring. The ring's two tones, 523 and 1187 Hz, are not in a whole-number ratio, so
  // they sound like metal rather than a note. The bounce follows 0.09 s later with a seed of its
  // own.
  std::vector<SynthLayer> l = {
      Sweep(Tone(W::SINE, 0, 0.02f, 110, 0.9f, Pluck(0.22f)), 40, 0.2f),                // body thump
      LowPass(Tone(W::BROWN_NOISE, 0, 0.03f, 0, 0.8f, Pluck(0.3f, 0.1f)), 1400),        // crunch
      HighPass(Tone(W::WHITE_NOISE, 0, 0.01f, 0, 0.45f, Pluck(0.09f)), 2500),           // rattle
      LowPass(Drive(Tone(W::SQUARE, 0.005f, 0.02f, 170, 0.3f, Pluck(0.12f)), 4), 900),  // clank
      Tone(W::SINE, 0.01f, 0.01f, 523, 0.18f, Pluck(0.35f, 0.1f)),                      // metal ring
      Tone(W::SINE, 0.01f, 0.01f, 1187, 0.1f, Pluck(0.25f, 0.08f)),
      Seed(HighPass(Tone(W::WHITE_NOISE, 0.09f, 0.01f, 0, 0.2f, Pluck(0.05f)), 3000), 7),  // bounce
  };
  return Ducking(Effect(0.45f, 0.9f, l));
}

// The bonk is a sine with a quieter triangle an octave above it, both falling by an octave. The
// whistle waits until 0.15 s, when the bonk's 0.14 s decay is over.
SoundRecipe HeadHit() {
  // A cartoon bonk and a slide whistle falling away.
  return Ducking(Effect(
      0.7f, 1.0f,
      {
          Sweep(Tone(W::SINE, 0, 0.03f, 620, 0.8f, Pluck(0.14f)), 310, 0.12f),
          Sweep(Tone(W::TRIANGLE, 0, 0.02f, 1240, 0.3f, Pluck(0.08f)), 620, 0.1f),
          HighPass(Tone(W::WHITE_NOISE, 0, 0.005f, 0, 0.3f, Pluck(0.02f)), 2000),
          Vibrato(Sweep(Tone(W::SINE, 0.15f, 0.35f, 1400, 0.35f, Env(0.03f, 0.1f, 0.8f, 0.15f)), 480), 7, 0.4f),
      }));
}

// Low layers carry the weight; the quiet 190 Hz tone wobbles 14 times a second to suggest the
// suspension.
SoundRecipe Land() {
  return Effect(0.3f, 0.8f,
                {
                    Sweep(Tone(W::SINE, 0, 0.02f, 120, 1.0f, Pluck(0.18f)), 45, 0.15f),
                    LowPass(Tone(W::BROWN_NOISE, 0, 0.02f, 0, 0.6f, Pluck(0.12f)), 450),
                    Vibrato(Tone(W::SINE, 0.02f, 0.05f, 190, 0.2f, Pluck(0.2f, 0.05f)), 14, 1.0f),  // springs
                });
}

// The first note is held for exactly the 0.07 s before the second starts and has a release of only
// 0.01 s, so the two stay distinct. The triangle and the bell start with the second note, the bell
// an octave higher.
SoundRecipe Coin() {
  // The classic two-note pickup, with a bell shimmer on the second note.
  std::vector<SynthLayer> l = {
      LowPass(Tone(W::SQUARE, 0, 0.07f, Hz("B5"), 0.3f, Env(0.003f, 0.05f, 0.8f, 0.01f)), 6000),
      LowPass(Tone(W::SQUARE, 0.07f, 0.05f, Hz("E6"), 0.3f, Env(0.003f, 0.25f, 0.25f, 0.25f)), 6000),
      Tone(W::TRIANGLE, 0.07f, 0.05f, Hz("E6"), 0.4f, Pluck(0.4f, 0.1f)),
  };
  Bell(l, 0.07f, Hz("E7"), 0.12f, 0.3f);
  return Effect(0.5f, 0.8f, l);
}

// The second glug is the first one raised by a fifth: 260 to 640 Hz becomes 390 to 960 Hz, both
// ends times 1.5. Keep that ratio when retuning either.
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
  // Three notes of 0.045 s end at 0.135 s, where the long C7 and its bell come in.
  Arpeggio(l, W::TRIANGLE, 0, 0.045f, {"C6", "E6", "G6"}, 0.4f, 0.2f);
  l.push_back(Vibrato(Tone(W::TRIANGLE, 0.135f, 0.15f, Hz("C7"), 0.4f, Env(0.002f, 0.3f, 0.4f, 0.35f)), 6, 0.25f));
  Bell(l, 0.135f, Hz("C7"), 0.15f, 0.6f);
  l.push_back(Sparkle(0, 0.7f, 0.12f, 3));
  return Effect(0.75f, 0.8f, l);
}

SoundRecipe FlipBonus() {
  // A quick brassy "ta-da": a rising triad and a held chord.
  std::vector<SynthLayer> l;
  // The run, the held chord and the sparkle are all timed from this step: notes at 0, 0.06 and
  // 0.12 s, then the chord at 0.18 s.
  const float step = 0.06f;
  const char* run[] = {"G4", "B4", "D5"};
  for (int i = 0; i < 3; ++i) {
    SynthLayer b = Brass(0.45f);
    b.startSeconds = step * static_cast<float>(i);
    b.holdSeconds = step;
    b.frequencyHz = Hz(run[i]);
    l.push_back(b);
  }
  // Three notes sound at once here, so each gets less gain than the single notes of the run.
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

// The layers share a hold of 0.5 s, and the longest release of 0.45 s brings the sound to 0.95 s,
// inside the clip's 1.0 s. The rise comes from two movements together: the noise filter opens from
// 400 to 6000 Hz while the saw climbs two octaves.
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
  // Runs parallel to times, and the loop below counts to a literal 6, so a new bubble needs an
  // entry in both arrays and a higher count. Each bubble rises to 2.4 times its start, the first
  // from 420 to 1008 Hz, while the gain falls from 0.3 to 0.15.
  const float starts[] = {420, 600, 380, 700, 520, 820};
  for (int i = 0; i < 6; ++i)
    l.push_back(Sweep(Tone(W::SINE, times[i], 0.025f, starts[i], 0.3f - 0.03f * static_cast<float>(i),
                           Env(0.002f, 0.03f, 0.2f, 0.02f)),
                      starts[i] * 2.4f));
  return Effect(0.6f, 0.8f, l);
}

// Serves for three, two and one alike, so the count sounds even until CountGo breaks it.
SoundRecipe CountBeep() {
  return Effect(0.25f, 0.9f,
                {
                    LowPass(Tone(W::SQUARE, 0, 0.13f, Hz("A5"), 0.35f, Env(0.002f, 0.05f, 0.7f, 0.06f)), 5000),
                    Tone(W::SINE, 0, 0.13f, Hz("A5"), 0.5f, Env(0.002f, 0.05f, 0.7f, 0.08f)),
                });
}

// An octave above CountBeep and held about three times as long, with the beep's own A5 kept
// underneath to tie the two together.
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
  // Timed in beats instead of seconds: 7 beats at 140 bpm come to 3 s. Melody, harmony, kicks and
  // cymbal move in half beats but the snares in quarter beats, so a snare string needs twice as
  // many steps to cover the same time. Both snare layers read the same string.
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
  // The feedback has to stay below 1 for the echoes to die away; at 0.25 each repeat is a quarter
  // of the one before.
  r.echoSeconds = 0.12f;
  r.echoFeedback = 0.25f;
  r.echoMix = 0.18f;
  r.ducksMusic = true;
  return r;
}

SoundRecipe Finish() {
  return Fanfare(168, 8, "G4 C5 E5 G5 - . E5 G5 - - - - . . . . . . . .", "C4 . . E4 - . C4 E4 - - - - . . . . . . . .",
                 "x . . . x . x x . . . . . . . . . . . .",
                 ". . . . . . . . . . x o x o x x x x . . . . . . . . . . . . . . . . . . . . . .",
                 ". . . . . . x . . . . . . . . . . . . .", 1.0f);
}

SoundRecipe WinVictory() {
  // The climax is the C6 on half-beat step 16, which is beat 8, where the kick, the cymbal and the
  // last snare hit land together after the roll. The snare pattern is two adjacent literals; the
  // space that ends the first keeps their steps from running together.
  return Fanfare(150, 14, "C5 C5 C5 - G4 - C5 - E5 - G5 - - - E5 G5 C6 - - - - - - - . . . . . . . .",
                 "E4 E4 E4 - C4 - E4 - G4 - B4 - - - G4 B4 E5 - - - - - - - . . . . . . . .",
                 "x . x . x . x . x . x . x . x . x . . . . . . . . . . . . . . .",
                 "x x x x . . . . . . . . . . . . . . . . . . . . x o x o x x x x "
                 "x . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . .",
                 ". . . . . . . . . . . . . . . . x . . . . . . . . . . . . . . .", 1.0f);
}

SoundRecipe WinSecond() {
  // The snares fill quarter steps 8 to 11, from beat 2 to beat 3, and lead into the A5, kick and
  // cymbal on half-beat step 6.
  return Fanfare(140, 7, "E5 G5 C6 - B5 G5 A5 - - - . . . . . . . . . .",
                 "C4 E4 G4 - D4 B3 F4 - - - . . . . . . . . . .", "x . . . x . x . . . . . . . . . . . . .",
                 ". . . . . . . . x o x x . . . . . . . . . . . . . . . . . . . . . . . . . . . .",
                 ". . . . . . x . . . . . . . . . . . . .", 0.95f);
}

SoundRecipe WinThird() {
  // The cymbal pattern has no hit in it, so third place gets a plainer ending; the string is still
  // there because Fanfare builds that track regardless.
  return Fanfare(132, 6, "C5 E5 G5 - E5 - C5 - - - . . . . . .", "E4 G4 C4 - G3 - E4 - - - . . . . . .",
                 "x . . . x . . . . . . . . . . .", ". . . . . . . . . . . . x x . . . . . . . . . . . . . . . . . . .",
                 ". . . . . . . . . . . . . . . .", 0.9f);
}

SoundRecipe Fail() {
  // The sad trombone: four falling notes, each a muted "wah", the last one wobbling.
  SoundRecipe r;
  r.volume = 0.9f;
  r.lengthSeconds = 2.6f;
  r.ducksMusic = true;
  const char* notes[] = {"G3", "F#3", "F3", "E3"};
  // Notes start 0.42 s apart and are held for 0.32 s, which leaves a 0.1 s gap for the release to
  // fall into. The last one is held until 2.11 s and leaves room for its release before 2.6 s. The
  // three arrays are read with the same index and must stay equally long.
  const float starts[] = {0.0f, 0.42f, 0.84f, 1.26f};
  const float holds[] = {0.32f, 0.32f, 0.32f, 0.85f};
  for (int i = 0; i < 4; ++i) {
    // The low-pass closing from 1600 to 350 Hz over a resonant peak makes the "wah".
    SynthLayer l = Drive(
        LowPass(Tone(W::SAW, starts[i], holds[i], Hz(notes[i]), 0.6f, Env(0.03f, 0.1f, 0.8f, 0.2f)), 1600, 350, 2.0f),
        1.2f);
    if (i == 3) l = Vibrato(l, 5, 0.35f);
    r.layers.push_back(l);
    // Body an octave below, from half the frequency. It is built apart from l, so on the last note
    // it stays steady under the wobble.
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

// The noise takes 0.04 s to swell, and the pop starts just as it peaks. Its low-pass begins at 800
// Hz, below the 1500 Hz high-pass, so little gets through until the filter opens.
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
  // Notes enter 0.05 s apart, from 0.12 to 0.32 s. The hold of 0.5 - t / 2 shortens for later
  // notes, so the first is held until 0.56 s and the last until 0.66 s: they roll in one by one
  // but fade almost together.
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
  // Seven notes of 0.05 s from 0.1 s end at 0.45 s, together with the two-octave sweep below them
  // and right where the bell strikes.
  Arpeggio(l, W::TRIANGLE, 0.1f, 0.05f, {"C5", "E5", "G5", "C6", "E6", "G6", "C7"}, 0.3f, 0.15f);
  Bell(l, 0.45f, Hz("C7"), 0.2f, 0.5f);
  return Effect(1.0f, 0.9f, l);
}

// Three stages joined in time. The cranking layers hold until 0.5 s, where the first saw takes
// over and climbs from 45 to 115 Hz; its hold and release end at 0.95 s, where the second saw
// starts at the same 115 Hz and sinks to 55. Change that pitch or time in both saws, or the revs
// will jump. The last noise layer spans both saws and ends its hold with the second at 1.4 s.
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

// Two clicks 0.06 s apart with separate seeds, then the run, whose four notes from 0.15 s end at
// 0.39 s on the bell.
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

// Two bells a fifth apart; the second strikes while the first still rings.
SoundRecipe ChangeMedal() {
  std::vector<SynthLayer> l;
  Bell(l, 0, Hz("D6"), 0.5f, 0.9f);
  Bell(l, 0.12f, Hz("A6"), 0.35f, 0.8f);
  l.push_back(Sparkle(0, 1.0f, 0.12f, 21));
  return Effect(1.0f, 0.9f, l);
}

}  // namespace

// Builds every recipe afresh on each call. ClipLibrary stores these before it loads the content
// recipes, so a content recipe with the same name replaces the one from here. Names have to be
// distinct, since a later entry would overwrite an earlier one in its map.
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
      {CRASH, Crash()},
      {HEAD_HIT, HeadHit()},
      {LAND, Land()},
      {COIN, Coin()},
      {FUEL, Fuel()},
      {STAR, Star()},
      {FLIP_BONUS, FlipBonus()},
      {BOOSTER, Booster()},
      {SPLASH, Splash()},
  };
}
