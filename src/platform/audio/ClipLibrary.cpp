#include "platform/audio/ClipLibrary.h"

#include <algorithm>
#include <filesystem>
#include <future>
#include <map>
#include <set>

#include "platform/Log.h"
#include "platform/audio/ClipRecipes.h"
#include "platform/audio/ClipSynth.h"
#include "platform/audio/RecipeFile.h"
#include "platform/audio/WavFile.h"

namespace {
struct Entry {
  SoundRecipe recipe;
  std::shared_ptr<const AudioClip> clip;
  std::weak_ptr<const AudioClip> lastClip;  // a dropped music clip some source may still play
  std::shared_future<std::shared_ptr<const AudioClip>> building;
  uint64_t lastUse = 0;
};

struct Library {
  std::map<std::string, Entry> entries;
  std::map<std::string, std::shared_ptr<const AudioClip>> silentLoops;
  std::set<std::string> reportedUnknown;
  uint64_t uses = 0;
  Library() {
    for (auto& [name, recipe] : ClipRecipes::BuiltIn()) entries[name].recipe = std::move(recipe);
    for (auto& [name, recipe] : RecipeFile::LoadContent()) entries[name].recipe = std::move(recipe);
  }
};

Library& Lib() {
  static Library library;
  return library;
}

Entry* Find(const std::string& name) {
  Library& lib = Lib();
  auto it = lib.entries.find(name);
  if (it != lib.entries.end()) return &it->second;
  if (lib.reportedUnknown.insert(name).second) Log::Error("ClipLibrary: no sound called '" + name + "'");
  return nullptr;
}

// Music beyond the last MUSIC_KEPT asked for is let go; a source still playing it keeps it alive.
void KeepFewMusic() {
  std::vector<Entry*> music;
  for (auto& [name, entry] : Lib().entries)
    if (entry.recipe.music && entry.clip) music.push_back(&entry);
  if (static_cast<int>(music.size()) <= ClipLibrary::MUSIC_KEPT) return;
  std::sort(music.begin(), music.end(), [](const Entry* a, const Entry* b) { return a->lastUse > b->lastUse; });
  for (size_t i = ClipLibrary::MUSIC_KEPT; i < music.size(); ++i) {
    music[i]->lastClip = music[i]->clip;
    music[i]->clip.reset();
  }
}

void Keep(Entry& entry, std::shared_ptr<const AudioClip> clip) {
  entry.clip = std::move(clip);
  entry.lastUse = ++Lib().uses;
  if (entry.recipe.music) KeepFewMusic();
}

// A clip still alive from before (a dropped music clip someone plays), or a finished build.
bool TakeReady(Entry& entry) {
  if (entry.clip) return true;
  if (auto alive = entry.lastClip.lock()) {
    Keep(entry, std::move(alive));
    return true;
  }
  if (entry.building.valid() &&
      entry.building.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
    Keep(entry, entry.building.get());
    entry.building = {};
    return true;
  }
  return false;
}
}  // namespace

std::shared_ptr<const AudioClip> ClipLibrary::Get(const std::string& name) {
  Entry* entry = Find(name);
  if (!entry) return nullptr;
  if (!TakeReady(*entry)) {
    if (entry->building.valid()) {
      Keep(*entry, entry->building.get());  // already on its way: wait for it rather than build twice
      entry->building = {};
    } else {
      Keep(*entry, ClipSynth::Render(name, entry->recipe));
    }
  }
  entry->lastUse = ++Lib().uses;
  return entry->clip;
}

std::shared_ptr<const AudioClip> ClipLibrary::GetWhenReady(const std::string& name) {
  Entry* entry = Find(name);
  if (!entry) return nullptr;
  if (TakeReady(*entry)) {
    entry->lastUse = ++Lib().uses;
    return entry->clip;
  }
  if (!entry->building.valid()) {
    // The worker gets its own copy of the recipe: Add may replace the entry's meanwhile.
    entry->building = std::async(std::launch::async, [name, recipe = entry->recipe] {
                        return ClipSynth::Render(name, recipe);
                      }).share();
  }
  return nullptr;
}

std::shared_ptr<const AudioClip> ClipLibrary::SilentLoop(const std::string& name) {
  auto& slot = Lib().silentLoops[name];
  if (!slot)
    slot = std::make_shared<const AudioClip>(
        name, 1, std::vector<int16_t>(static_cast<size_t>(SILENT_LOOP_SECONDS * AudioClip::SAMPLE_RATE), 0));
  return slot;
}

const SoundRecipe* ClipLibrary::Recipe(const std::string& name) {
  auto& entries = Lib().entries;
  auto it = entries.find(name);
  return it == entries.end() ? nullptr : &it->second.recipe;
}

std::vector<std::string> ClipLibrary::Names() {
  std::vector<std::string> names;
  for (const auto& [name, entry] : Lib().entries) names.push_back(name);
  return names;
}

void ClipLibrary::BuildEffects() {
  for (const std::string& name : Names())
    if (!Recipe(name)->music) Get(name);
}

void ClipLibrary::Add(const std::string& name, SoundRecipe recipe) {
  Entry& entry = Lib().entries[name];
  if (entry.building.valid()) entry.building.wait();
  entry.recipe = std::move(recipe);
  entry.clip.reset();
  entry.lastClip.reset();
  entry.building = {};
}

int ClipLibrary::ExportWav(const std::string& directory, bool withMusic) {
  std::error_code ec;
  std::filesystem::create_directories(directory, ec);
  if (ec) {
    Log::Error("ClipLibrary: cannot create " + directory + ": " + ec.message());
    return 0;
  }
  int written = 0;
  for (const std::string& name : Names()) {
    if (!withMusic && Recipe(name)->music) continue;
    if (WavFile::Write(*Get(name), (std::filesystem::path(directory) / (name + ".wav")).string())) ++written;
  }
  return written;
}
