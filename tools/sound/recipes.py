#!/usr/bin/env python3
"""Writes the engine and music recipes under resources/Sounds/ (standard library only).

    python3 tools/sound/recipes.py

Every engine is a loop of whole cycles (every pitch and wobble a whole number of hertz over a
one-second loop), filtered so that the car's pitch range (1 at idle to 2.4 flat out) stays round.
Every music loop is an arrangement of four or five eight-bar sections, at least a minute long,
composed from a seeded generator so the same file comes out every time.
"""
import json
import math
import os
import random

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "Sounds")

CARS = ["Dune Buggy", "Ranch Pickup", "Sand Viper", "Timber Hauler", "Street Rocket", "Polar Crawler",
        "Moon Hopper", "Lava Runner", "Rally Hawk", "Thunder Monster"]
STYLES = ["Country side", "Desert", "Forest", "Freeway", "Arctic", "Moon", "Volcano", "Beach", "Mars", "Cave"]


def layer(wave, hz=0.0, gain=1.0, **kw):
    out = {"waveform": wave, "frequencyHz": hz, "gain": gain}
    out.update(kw)
    return out


STEADY = {"attackSeconds": 0.0, "decaySeconds": 0.0, "sustainLevel": 1.0, "releaseSeconds": 0.0}


def steady(wave, hz=0.0, gain=1.0, **kw):
    return layer(wave, hz, gain, holdSeconds=1.0, envelope=STEADY, **kw)


# ---- Engines ----
# One second loops. Pitch 1 is idle; the car raises it to 2.4 flat out, so every low-pass here is
# set where it is warm at idle and still not shrill at 2.4 times the frequency.

def engine(note, volume, layers):
    return {"note": note, "lengthSeconds": 1.0, "loop": True, "volume": volume, "peak": 0.8, "layers": layers}


ENGINES = [
    # 0 Dune Buggy: a small air-cooled buzz, narrow pulse at 70 Hz with a quick flutter.
    engine("buzzes: narrow pulse at 70 Hz, quick flutter", 0.42, [
        steady("SQUARE", 70, 0.55, pulseWidth=0.22, lowPassHz=1300, resonance=1.1, tremoloHz=35, tremoloDepth=0.35),
        steady("SAW", 35, 0.35, lowPassHz=600, drive=1.5),
        steady("SINE", 70, 0.3),
        steady("BROWN_NOISE", 0, 0.18, lowPassHz=1500, tremoloHz=35, tremoloDepth=0.7, seed=11),
    ]),
    # 1 Ranch Pickup: a lazy V8 rumble, low saw with an uneven burble.
    engine("rumbles: V8 burble at 32 Hz", 0.5, [
        steady("SAW", 32, 0.7, lowPassHz=480, resonance=1.2, drive=1.8, tremoloHz=8, tremoloDepth=0.4),
        steady("SQUARE", 16, 0.35, pulseWidth=0.35, lowPassHz=220),
        steady("SINE", 64, 0.3, tremoloHz=16, tremoloDepth=0.3),
        steady("BROWN_NOISE", 0, 0.3, lowPassHz=700, tremoloHz=8, tremoloDepth=0.8, seed=12),
    ]),
    # 2 Sand Viper: a raspy high-revving single, driven saw.
    engine("rasps: driven saw at 55 Hz", 0.4, [
        steady("SAW", 55, 0.6, lowPassHz=1100, resonance=1.6, drive=3.0, tremoloHz=27, tremoloDepth=0.3),
        steady("SQUARE", 110, 0.18, pulseWidth=0.3, lowPassHz=1400),
        steady("SINE", 55, 0.35),
        steady("BROWN_NOISE", 0, 0.2, lowPassHz=1800, tremoloHz=55, tremoloDepth=0.6, seed=13),
    ]),
    # 3 Timber Hauler: a slow diesel clatter over a deep square.
    engine("clatters: diesel at 26 Hz", 0.52, [
        steady("SQUARE", 26, 0.6, pulseWidth=0.4, lowPassHz=380, resonance=1.0),
        steady("SAW", 52, 0.3, lowPassHz=520, drive=2.0),
        steady("WHITE_NOISE", 0, 0.12, lowPassHz=2200, highPassHz=500, tremoloHz=13, tremoloDepth=0.9, seed=14),
        steady("BROWN_NOISE", 0, 0.3, lowPassHz=500, tremoloHz=13, tremoloDepth=0.6, seed=15),
    ]),
    # 4 Street Rocket: a smooth, silky six, detuned saws and a clean second harmonic.
    engine("purrs: smooth detuned saws at 60 Hz", 0.38, [
        steady("SAW", 60, 0.5, detuneCents=8, lowPassHz=900, resonance=0.9),
        steady("SINE", 120, 0.3, tremoloHz=30, tremoloDepth=0.15),
        steady("SINE", 60, 0.35),
        steady("BROWN_NOISE", 0, 0.12, lowPassHz=1200, seed=16),
    ]),
    # 5 Polar Crawler (the snowmobile): a two-stroke whine, bright pulse and a sung overtone.
    engine("whines: two-stroke pulse at 85 Hz with a high overtone", 0.36, [
        steady("SQUARE", 85, 0.45, pulseWidth=0.3, lowPassHz=1500, resonance=1.4, tremoloHz=42, tremoloDepth=0.25),
        steady("SINE", 255, 0.22, vibratoHz=3, vibratoSemitones=0.1),
        steady("TRIANGLE", 170, 0.2),
        steady("BROWN_NOISE", 0, 0.15, lowPassHz=2000, tremoloHz=85, tremoloDepth=0.5, seed=17),
    ]),
    # 6 Moon Hopper: an electric hum with a slow shimmer, no combustion at all.
    engine("hums: electric triangle at 50 Hz with a shimmer", 0.36, [
        steady("TRIANGLE", 50, 0.6, tremoloHz=4, tremoloDepth=0.2),
        steady("SINE", 150, 0.3, vibratoHz=2, vibratoSemitones=0.15),
        steady("SINE", 400, 0.08, tremoloHz=6, tremoloDepth=0.6),
        steady("WHITE_NOISE", 0, 0.04, lowPassHz=3000, highPassHz=1200, seed=18),
    ]),
    # 7 Lava Runner: an armoured growl, heavily driven low saw.
    engine("growls: driven saw at 40 Hz", 0.46, [
        steady("SAW", 40, 0.65, lowPassHz=650, resonance=1.4, drive=4.0, tremoloHz=10, tremoloDepth=0.35),
        steady("SQUARE", 20, 0.3, pulseWidth=0.3, lowPassHz=250),
        steady("BROWN_NOISE", 0, 0.3, lowPassHz=800, tremoloHz=20, tremoloDepth=0.7, seed=19),
    ]),
    # 8 Rally Hawk: a tuned four with a turbo whistle on top.
    engine("snarls: four-cylinder at 50 Hz with a turbo whistle", 0.4, [
        steady("SAW", 50, 0.55, lowPassHz=1000, resonance=1.3, drive=2.2, tremoloHz=25, tremoloDepth=0.3),
        steady("SQUARE", 100, 0.2, pulseWidth=0.35, lowPassHz=1200),
        steady("SINE", 900, 0.05, vibratoHz=5, vibratoSemitones=0.05),
        steady("BROWN_NOISE", 0, 0.2, lowPassHz=1400, tremoloHz=50, tremoloDepth=0.5, seed=20),
    ]),
    # 9 Thunder Monster: a huge growl, sub square and a driven saw with a slow lope.
    engine("growls low: monster V8 at 30 Hz with a sub", 0.52, [
        steady("SAW", 30, 0.7, lowPassHz=520, resonance=1.5, drive=3.5, tremoloHz=6, tremoloDepth=0.45),
        steady("SQUARE", 15, 0.45, pulseWidth=0.4, lowPassHz=180),
        steady("SINE", 60, 0.3, tremoloHz=12, tremoloDepth=0.4),
        steady("BROWN_NOISE", 0, 0.35, lowPassHz=600, tremoloHz=6, tremoloDepth=0.8, seed=21),
    ]),
]

# ---- Music ----

NOTE_NAMES = ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"]
MODES = {
    "major": [0, 2, 4, 5, 7, 9, 11],
    "minor": [0, 2, 3, 5, 7, 8, 10],
    "dorian": [0, 2, 3, 5, 7, 9, 10],
    "mixolydian": [0, 2, 4, 5, 7, 9, 10],
    "lydian": [0, 2, 4, 6, 7, 9, 11],
    "harmonic": [0, 1, 4, 5, 7, 8, 10],  # phrygian dominant: the desert
}


def name(midi):
    return NOTE_NAMES[midi % 12] + str(midi // 12 - 1)


class Key:
    def __init__(self, root, mode):
        self.root = root  # midi of the tonic in octave 4
        self.steps = MODES[mode]

    def degree(self, d, octave=0):
        """Midi of scale degree d (0-based, may run past 7) in the tonic's octave + octave."""
        o, i = divmod(d, 7)
        return self.root + 12 * (o + octave) + self.steps[i]

    def triad(self, d, octave=0):
        return [self.degree(d, octave), self.degree(d + 2, octave), self.degree(d + 4, octave)]

    def in_scale(self, midi):
        return (midi - self.root) % 12 in self.steps


RHYTHMS = [  # eight eighths to a bar: n a note, h hold it, r rest
    "n h n r n h n n", "n r n n h r n r", "n h h n n h r r", "n n n h n r n h",
    "r n n h n h n r", "n h r n n n h r", "n h h h n h n r", "n n h n n h h r",
]


def melody(key, chords, rng, low, high, rhythms):
    """Tokens for one phrase over chords (one chord of degrees per bar)."""
    tokens, prev = [], key.degree(0, 1)
    for bar, chord in enumerate(chords):
        rhythm = rhythms[bar % len(rhythms)].split()
        tones = [m for c in key.triad(chord, 1) for m in (c - 12, c, c + 12) if low <= m <= high]
        last_bar = bar == len(chords) - 1
        for step, r in enumerate(rhythm):
            if last_bar and step > 4:
                tokens.append("-" if tokens[-1] != "." else ".")  # the phrase's last note rings on
            elif r == "h":
                tokens.append("-")
            elif r == "r":
                tokens.append(".")
            else:
                if step in (0, 4) or rng.random() < 0.35:
                    choice = min(tones, key=lambda m: abs(m - prev) + rng.random() * 3)
                else:
                    move = rng.choice([-2, -1, -1, 1, 1, 2])
                    choice = prev + move
                    for _ in range(3):
                        if key.in_scale(choice):
                            break
                        choice += 1 if move > 0 else -1
                    if not low <= choice <= high:
                        choice = min(tones, key=lambda m: abs(m - prev))
                prev = choice
                tokens.append(name(choice))
    return tokens


def bass_line(key, chords, pattern, octave):
    out = []
    for chord in chords:
        root = key.degree(chord, octave)
        fifth = key.degree(chord + 4, octave)
        for p in pattern.split():
            out.append({"R": name(root), "O": name(root + 12), "F": name(fifth), ".": ".", "-": "-"}[p])
    return out


def chord_line(key, chords, pattern, octave=0):
    out = []
    for chord in chords:
        notes = "+".join(name(m) for m in key.triad(chord, octave))
        out.extend(notes if p == "c" else p for p in pattern.split())
    return out


def hits(bars, pattern):
    return " ".join([pattern] * bars)


def instrument(kind, gain, pan=0.0):
    env = {"attackSeconds": 0.006, "decaySeconds": 0.15, "sustainLevel": 0.6, "releaseSeconds": 0.12}
    base = {
        "flute": layer("SINE", 440, gain, vibratoHz=5.0, vibratoSemitones=0.1,
                       envelope={"attackSeconds": 0.03, "decaySeconds": 0.2, "sustainLevel": 0.7, "releaseSeconds": 0.2}),
        "soft_square": layer("SQUARE", 440, gain, pulseWidth=0.35, lowPassHz=2400, vibratoHz=5.2,
                             vibratoSemitones=0.08, envelope=env),
        "triangle": layer("TRIANGLE", 440, gain, lowPassHz=5000, vibratoHz=5.2, vibratoSemitones=0.1, envelope=env),
        "saw_lead": layer("SAW", 440, gain, detuneCents=7, lowPassHz=2200, resonance=0.9, vibratoHz=5.5,
                          vibratoSemitones=0.12, envelope=env),
        "pluck": layer("TRIANGLE", 440, gain, lowPassHz=3500,
                       envelope={"attackSeconds": 0.005, "decaySeconds": 0.35, "sustainLevel": 0.0, "releaseSeconds": 0.1}),
        "bell": layer("SINE", 440, gain,
                      envelope={"attackSeconds": 0.005, "decaySeconds": 0.6, "sustainLevel": 0.0, "releaseSeconds": 0.2}),
        "pad": layer("SAW", 440, gain, detuneCents=10, lowPassHz=1100, resonance=0.8,
                     envelope={"attackSeconds": 0.25, "decaySeconds": 0.4, "sustainLevel": 0.7, "releaseSeconds": 0.5}),
        "stab": layer("SQUARE", 440, gain, pulseWidth=0.3, lowPassHz=1800,
                      envelope={"attackSeconds": 0.004, "decaySeconds": 0.12, "sustainLevel": 0.2, "releaseSeconds": 0.06}),
        "bass": layer("SAW", 110, gain, lowPassHz=700, resonance=1.1, drive=1.2,
                      envelope={"attackSeconds": 0.005, "decaySeconds": 0.18, "sustainLevel": 0.55, "releaseSeconds": 0.06}),
        "soft_bass": layer("TRIANGLE", 110, gain, lowPassHz=900,
                           envelope={"attackSeconds": 0.005, "decaySeconds": 0.2, "sustainLevel": 0.6, "releaseSeconds": 0.08}),
        "kick": layer("SINE", 150, gain, endFrequencyHz=45, sweepSeconds=0.09, drive=1.4, holdSeconds=0.02,
                      envelope={"attackSeconds": 0.005, "decaySeconds": 0.26, "sustainLevel": 0.0, "releaseSeconds": 0.05}),
        "snare": layer("WHITE_NOISE", 0, gain, highPassHz=900, lowPassHz=5000, holdSeconds=0.02,
                       envelope={"attackSeconds": 0.004, "decaySeconds": 0.12, "sustainLevel": 0.0, "releaseSeconds": 0.05}),
        "snare_body": layer("TRIANGLE", 190, gain, endFrequencyHz=150, sweepSeconds=0.05, holdSeconds=0.02,
                            envelope={"attackSeconds": 0.004, "decaySeconds": 0.08, "sustainLevel": 0.0, "releaseSeconds": 0.03}),
        # A soft shaker rather than a hiss: band-limited and short, well under the tune.
        "shaker": layer("WHITE_NOISE", 0, gain, highPassHz=4000, lowPassHz=9000, holdSeconds=0.01,
                        envelope={"attackSeconds": 0.006, "decaySeconds": 0.03, "sustainLevel": 0.0, "releaseSeconds": 0.02}),
    }[kind]
    base["pan"] = pan
    return base


def track(inst, tokens, step=0.5, gate=0.85):
    return {"instrument": inst, "stepBeats": step, "gate": gate, "pattern": " ".join(tokens)}


SONGS = {
    # name: (title, tonic midi, mode, bpm, lead, counter, bass kind, bass pattern, chord kind,
    #        chord pattern, drums (kick, snare, shaker) or None, progressions A B C, volume, echo beats)
    "Home": ("Home: relaxed and sunny", 60, "major", 108, "triangle", "flute", "soft_bass", "R . F . R R F .",
             "pluck", "c . . c . . c .", ("x . . . x . . .", ". . x . . . x .", "o o o o o o o o"),
             ([0, 5, 3, 4], [3, 4, 2, 5], [5, 3, 0, 4]), 0.75, 0.75),
    "Map_0": ("Country side: bouncy folk-pop", 67, "major", 120, "triangle", "soft_square", "soft_bass",
              "R . F . R . F F", "stab", ". c . c . c . c", ("x . . . x . . .", ". . x . . . x .", "o o o o o o o o"),
              ([0, 3, 4, 0], [5, 3, 0, 4], [3, 4, 5, 4]), 0.95, 0.75),
    "Map_1": ("Desert: a caravan groove", 62, "harmonic", 100, "saw_lead", "pluck", "bass", "R . . R F . R .",
              "pad", "c - - - - - - -", ("x . . x . . x .", ". . . . x . . .", "o . o o o . o o"),
              ([0, 1, 0, 6], [5, 6, 0, 1], [3, 1, 6, 0]), 0.95, 0.5),
    "Map_2": ("Forest: a light woodland jig", 69, "dorian", 112, "flute", "pluck", "soft_bass", "R . . F R . F .",
              "pluck", "c . c . c . c .", ("x . . . x . . .", ". . x . . . x .", ". o . o . o . o"),
              ([0, 6, 3, 0], [3, 4, 0, 6], [5, 3, 6, 4]), 0.95, 0.75),
    "Map_3": ("Freeway: a driving road anthem", 64, "major", 140, "soft_square", "saw_lead", "bass",
              "R R R R R R R R", "stab", ". c . c . c . c", ("x . x . x . x .", ". . x . . . x .", "o x o x o x o x"),
              ([0, 4, 5, 3], [3, 0, 4, 5], [5, 4, 3, 4]), 0.95, 0.5),
    "Map_4": ("Arctic: icy bells over a calm pulse", 66, "minor", 96, "bell", "flute", "soft_bass",
              "R - - - F - - -", "pad", "c - - - - - - -", ("x . . . . . x .", ". . . . x . . .", ". . o . . . o ."),
              ([0, 5, 2, 6], [3, 0, 5, 6], [5, 3, 6, 4]), 0.95, 0.75),
    "Map_5": ("Moon: floating arpeggios in low gravity", 60, "lydian", 92, "bell", "triangle", "soft_bass",
              "R - - - - - F -", "pad", "c - - - - - - -", ("x . . . . . . .", ". . . . x . . .", ". o . . . o . ."),
              ([0, 1, 4, 0], [5, 1, 3, 4], [3, 1, 0, 4]), 0.95, 1.0),
    "Map_6": ("Volcano: a heavy minor stomp", 62, "minor", 128, "saw_lead", "soft_square", "bass",
              "R R . R R R . R", "stab", "c . . c . . c .", ("x . . x x . . .", ". . x . . . x .", "o o x o o o x o"),
              ([0, 5, 6, 0], [3, 4, 0, 0], [5, 6, 4, 4]), 0.95, 0.5),
    "Map_7": ("Beach: sunny surf-pop", 65, "major", 126, "soft_square", "triangle", "bass", "R . F . O . F .",
              "stab", "c c . c . c c .", ("x . . x x . . .", ". . x . . . x .", "o x o x o x o x"),
              ([0, 5, 3, 4], [3, 4, 0, 5], [1, 4, 0, 0]), 0.95, 0.5),
    "Map_8": ("Mars: a red-planet synth chase", 71, "minor", 122, "saw_lead", "bell", "bass", "R O R O R O R O",
              "pad", "c - - - c - - -", ("x . . . x . x .", ". . x . . . x .", "o o o o o o o o"),
              ([0, 5, 3, 6], [5, 6, 0, 4], [3, 4, 5, 6]), 0.95, 0.75),
    "Map_9": ("Cave: dripping echoes in the dark", 64, "minor", 90, "pluck", "bell", "soft_bass", "R - - - R - F -",
              "pad", "c - - - - - - -", ("x . . . . . x .", ". . . . x . . .", ". . o . . . . o"),
              ([0, 5, 0, 4], [3, 5, 6, 0], [5, 3, 4, 4]), 0.95, 1.0),
}


def song(key_name, plan, seed):
    (title, tonic, mode, bpm, lead, counter, bass_kind, bass_pattern, chord_kind, chord_pattern, drums,
     progressions, volume, echo_beats) = plan
    rng = random.Random(seed)
    key = Key(tonic, mode)
    bar_seconds = 4 * 60.0 / bpm
    # Sections of eight bars: A B C A', and B' when that is not yet a minute.
    form = ["A", "B", "C", "A2"]
    if len(form) * 8 * bar_seconds < 62.0:
        form.append("B2")
    prog = {"A": progressions[0], "B": progressions[1], "C": progressions[2]}
    rhythms = {s: rng.sample(RHYTHMS, 2) for s in "ABC"}
    low, high = key.degree(0, 0), key.degree(0, 1) + 9
    phrases = {}
    for s in "ABC":
        phrase_rng = random.Random(seed * 31 + ord(s))
        first = melody(key, prog[s], phrase_rng, low, high, rhythms[s])
        # The answer: the same start, a new second half that comes home.
        second = first[:16] + melody(key, prog[s][2:] + [prog[s][3]], random.Random(seed * 37 + ord(s)), low, high,
                                     rhythms[s])[: len(prog[s]) * 8 - 16]
        phrases[s] = first + second
    lead_tokens, counter_tokens, bass_tokens, chord_tokens = [], [], [], []
    kick, snare, shaker = [], [], []
    for section in form:
        base = section[0]
        chords = prog[base] * 2
        tune = phrases[base]
        lead_tokens += tune
        # Repeats and the bridge add the counter line: the tune an octave down in another voice.
        counter_tokens += ([t if t in ("-", ".") else name(_midi(t) - 12) for t in tune]
                           if section in ("A2", "B2", "C") else ["."] * 64)
        bass_tokens += bass_line(key, chords, bass_pattern, -2)
        chord_tokens += chord_line(key, chords, chord_pattern, 0 if chord_kind != "pad" else -1)
        light = section == "C"
        k, sn, sh = drums
        kick.append(hits(8, k if not light else "x . . . . . . ."))
        snare.append(hits(8, sn if not light else ". . . . . . . ."))
        shaker.append(hits(8, sh))
    bars = len(form) * 8
    tracks = [
        track(instrument(lead, 0.32, 0.12), lead_tokens),
        track(instrument(counter, 0.16, -0.2), counter_tokens),
        track(instrument(bass_kind, 0.42), bass_tokens),
        track(instrument(chord_kind, 0.2 if chord_kind != "pad" else 0.14, -0.3), chord_tokens),
        track(instrument("kick", 0.5), " ".join(kick).split()),
        track(instrument("snare", 0.22, 0.05), " ".join(snare).split()),
        track(instrument("snare_body", 0.16), " ".join(snare).split()),
        track(instrument("shaker", 0.05, 0.3), " ".join(shaker).split()),
    ]
    return {
        "title": title, "channels": 2, "loop": True, "music": True, "volume": volume, "peak": 0.85,
        "bpm": bpm, "beats": bars * 4, "echoSeconds": round(60.0 / bpm * echo_beats, 4), "echoFeedback": 0.28,
        "echoMix": 0.16, "tracks": tracks,
    }


def _midi(token):
    return NOTE_NAMES.index(token[:-1]) + 12 * (int(token[-1]) + 1)


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    listing = {"engines": [], "music": []}
    readme = ["# Sounds", "", "Generated by `tools/sound/recipes.py`; read by `RecipeFile` (src/platform/audio/).",
              "Effects are recipes in code (`ClipRecipes`).", "", "## Engines (one per car)", "",
              "| Sound | Car | Character | Recipe |", "|---|---|---|---|"]
    for car_id, recipe in enumerate(ENGINES):
        note = recipe.pop("note")
        path = "Engines/Engine_%d" % car_id
        write(os.path.join(ROOT, path + ".json"), recipe)
        listing["engines"].append({"name": "ENGINE_%d" % car_id, "car": CARS[car_id], "recipe": "Sounds/" + path})
        readme.append("| ENGINE_%d | %s | %s | %s.json |" % (car_id, CARS[car_id], note, path))
    readme += ["", "## Music", "", "| Sound | Plays on | Tempo, key | Length | Recipe |", "|---|---|---|---|---|"]
    for index, (key_name, plan) in enumerate(SONGS.items()):
        data = song(key_name, plan, 1000 + index)
        path = "Music/" + key_name
        write(os.path.join(ROOT, path + ".json"), data)
        sound = "MUSIC_HOME" if key_name == "Home" else "MUSIC_MAP_" + key_name.split("_")[1]
        where = "the home screen" if key_name == "Home" else "map style %s (%s)" % (key_name.split("_")[1],
                                                                                    STYLES[int(key_name.split("_")[1])])
        listing["music"].append({"name": sound, "title": data["title"], "recipe": "Sounds/" + path})
        seconds = data["beats"] * 60.0 / data["bpm"]
        readme.append("| %s | %s | %d bpm, %s %s | %.0f s | %s.json |" % (
            sound, where, plan[3], NOTE_NAMES[plan[1] % 12], plan[2], seconds, path))
    write(os.path.join(ROOT, "SoundList.json"), listing)
    with open(os.path.join(ROOT, "README.md"), "w") as f:
        f.write("\n".join(readme) + "\n")


if __name__ == "__main__":
    main()
