/*
 * Reads sound recipes from JSON, either one text at a time or all those named in the content list.
 * One Reader goes through a whole parse and gathers its faults: most reading carries on after one,
 * and the verdict comes at the end from its ok flag. A field that is absent keeps the value it
 * already had, so the defaults are those of the recipe passed in. When loading the list, a recipe
 * that fails is logged and left out while the rest still load.
 */
#include "platform/audio/RecipeFile.h"

#include <array>

#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace {
// Names are matched exactly, case included; a waveform without a row here is refused as unknown.
constexpr std::array<std::pair<const char*, Waveform>, 6> WAVES = {{{"SINE", Waveform::SINE},
                                                                    {"SQUARE", Waveform::SQUARE},
                                                                    {"SAW", Waveform::SAW},
                                                                    {"TRIANGLE", Waveform::TRIANGLE},
                                                                    {"WHITE_NOISE", Waveform::WHITE_NOISE},
                                                                    {"BROWN_NOISE", Waveform::BROWN_NOISE}}};

// Reads one field when it is there with the right type; anything else is a fault in the file.
class Reader {
 public:
  explicit Reader(std::string* firstError) : error(firstError) {}
  template <class T>
  void Get(const Json& object, const char* key, T& field) {
    auto it = object.find(key);
    if (it == object.end()) return;
    if constexpr (std::is_same_v<T, bool>) {
      // Assigns and leaves in one statement, so the Fail at the end is reached only on a type
      // mismatch.
      if (it->is_boolean()) return void(field = it->template get<bool>());
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (it->is_string()) return void(field = it->template get<std::string>());
    } else {
      // Any JSON number will do for any numeric field, whole or not.
      if (it->is_number()) return void(field = it->template get<T>());
    }
    Fail(std::string("'") + key + "' has the wrong type");
  }
  void Fail(const std::string& why) {
    // Only the first fault is reported, and error may be null; ok turns false either way and never
    // goes back.
    if (ok && error) *error = why;
    ok = false;
  }
  bool ok = true;

 private:
  std::string* error;
};

void ReadLayer(Reader& r, const Json& j, SynthLayer& l) {
  // Also reads the instrument of a track, so the same fields and checks hold for both.
  if (!j.is_object()) return r.Fail("a layer is not an object");
  if (auto it = j.find("waveform"); it != j.end()) {
    bool known = false;
    for (const auto& [name, wave] : WAVES)
      if (it->is_string() && *it == name) {
        l.waveform = wave;
        known = true;
      }
    // A waveform that is not a string ends up here too, which is why the raw value is dumped into
    // the message.
    if (!known) r.Fail("unknown waveform " + it->dump());
  }
  r.Get(j, "startSeconds", l.startSeconds);
  r.Get(j, "holdSeconds", l.holdSeconds);
  r.Get(j, "frequencyHz", l.frequencyHz);
  r.Get(j, "endFrequencyHz", l.endFrequencyHz);
  r.Get(j, "sweepSeconds", l.sweepSeconds);
  r.Get(j, "gain", l.gain);
  r.Get(j, "pulseWidth", l.pulseWidth);
  r.Get(j, "detuneCents", l.detuneCents);
  r.Get(j, "vibratoHz", l.vibratoHz);
  r.Get(j, "vibratoSemitones", l.vibratoSemitones);
  r.Get(j, "tremoloHz", l.tremoloHz);
  r.Get(j, "tremoloDepth", l.tremoloDepth);
  r.Get(j, "drive", l.drive);
  r.Get(j, "lowPassHz", l.lowPassHz);
  r.Get(j, "lowPassEndHz", l.lowPassEndHz);
  r.Get(j, "highPassHz", l.highPassHz);
  r.Get(j, "resonance", l.resonance);
  r.Get(j, "pan", l.pan);
  r.Get(j, "seed", l.seed);
  if (auto it = j.find("envelope"); it != j.end()) {
    if (!it->is_object()) return r.Fail("'envelope' is not an object");
    r.Get(*it, "attackSeconds", l.envelope.attackSeconds);
    r.Get(*it, "decaySeconds", l.envelope.decaySeconds);
    r.Get(*it, "sustainLevel", l.envelope.sustainLevel);
    r.Get(*it, "releaseSeconds", l.envelope.releaseSeconds);
  }
}
}  // namespace

bool RecipeFile::Parse(const std::string& text, SoundRecipe& recipe, std::string* error) {
  Json j;
  if (!ParseJson(text, j, error)) return false;
  Reader r(error);
  if (!j.is_object()) r.Fail("a recipe is an object");
  // Stops at once, since the lookups below need an object.
  if (!r.ok) return false;
  // Fields are written straight into recipe, and layers and tracks are appended, so pass a fresh
  // recipe and discard it when the result is false.
  r.Get(j, "lengthSeconds", recipe.lengthSeconds);
  r.Get(j, "channels", recipe.channels);
  r.Get(j, "loop", recipe.loop);
  r.Get(j, "music", recipe.music);
  r.Get(j, "ducksMusic", recipe.ducksMusic);
  r.Get(j, "volume", recipe.volume);
  r.Get(j, "peak", recipe.peak);
  r.Get(j, "bpm", recipe.bpm);
  r.Get(j, "beats", recipe.beats);
  r.Get(j, "echoSeconds", recipe.echoSeconds);
  r.Get(j, "echoFeedback", recipe.echoFeedback);
  r.Get(j, "echoMix", recipe.echoMix);
  if (auto it = j.find("layers"); it != j.end() && it->is_array())
    for (const Json& layer : *it) ReadLayer(r, layer, recipe.layers.emplace_back());
  if (auto it = j.find("tracks"); it != j.end() && it->is_array()) {
    for (const Json& track : *it) {
      // The reference holds for this turn of the loop, as nothing else is added to recipe.tracks
      // until the next one.
      SynthTrack& t = recipe.tracks.emplace_back();
      if (!track.is_object()) {
        r.Fail("a track is not an object");
        break;
      }
      if (auto inst = track.find("instrument"); inst != track.end()) ReadLayer(r, *inst, t.instrument);
      r.Get(track, "stepBeats", t.stepBeats);
      r.Get(track, "gate", t.gate);
      r.Get(track, "pattern", t.pattern);
    }
  }
  return r.ok;
}

std::vector<std::pair<std::string, SoundRecipe>> RecipeFile::LoadContent() {
  std::vector<std::pair<std::string, SoundRecipe>> out;
  const std::optional<std::string> listText = Resources::LoadText(LIST);
  Json list;
  std::string error;
  if (!listText || !ParseJson(*listText, list, &error) || !list.is_object()) {
    // A missing list leaves error empty, so the message then gives the path alone.
    Log::Error(std::string("RecipeFile: cannot read ") + LIST + (error.empty() ? "" : ": " + error));
    return out;
  }
  for (const char* group : {"engines", "music"}) {
    auto it = list.find(group);
    if (it == list.end() || !it->is_array()) continue;
    for (const Json& item : *it) {
      const std::string name = item.value("name", std::string());
      const std::string path = item.value("recipe", std::string());
      const std::optional<std::string> text = path.empty() ? std::nullopt : Resources::LoadText(path);
      // Made anew for each item, so nothing from a failed parse leaks into the next recipe.
      SoundRecipe recipe;
      if (name.empty() || !text || !Parse(*text, recipe, &error)) {
        Log::Error("RecipeFile: cannot read the recipe of '" + name + "' (" + path + ")" +
                   (error.empty() ? "" : ": " + error));
        // Without this, a later item whose file is missing would be logged with this item's
        // reason, because Parse does not run for it.
        error.clear();
        continue;
      }
      out.emplace_back(name, std::move(recipe));
    }
  }
  return out;
}

// Car 3 gives "ENGINE_3", the form of name that engine recipes have in the content.
std::string RecipeFile::EngineName(int carId) { return "ENGINE_" + std::to_string(carId); }
std::string RecipeFile::MapMusicName(int mapId) { return "MUSIC_MAP_" + std::to_string(mapId); }
