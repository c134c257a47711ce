#include "platform/audio/ClipLibrary.h"

#include <filesystem>
#include <map>
#include <set>

#include "platform/Log.h"
#include "platform/audio/ClipRecipes.h"
#include "platform/audio/ClipSynth.h"
#include "platform/audio/WavFile.h"

namespace {
struct Entry {
  SoundRecipe recipe;
  std::shared_ptr<const AudioClip> clip;
};

struct Library {
  std::map<std::string, Entry> entries;
  std::set<std::string> reportedUnknown;
  Library() {
    for (auto& [name, recipe] : ClipRecipes::BuiltIn()) entries[name].recipe = std::move(recipe);
  }
};

Library& Lib() {
  static Library library;
  return library;
}
}  // namespace

std::shared_ptr<const AudioClip> ClipLibrary::Get(const std::string& name) {
  Library& lib = Lib();
  auto it = lib.entries.find(name);
  if (it == lib.entries.end()) {
    if (lib.reportedUnknown.insert(name).second) Log::Error("ClipLibrary: no sound called '" + name + "'");
    return nullptr;
  }
  if (!it->second.clip) it->second.clip = ClipSynth::Render(name, it->second.recipe);
  return it->second.clip;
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

void ClipLibrary::BuildAll() {
  for (const std::string& name : Names()) Get(name);
}

void ClipLibrary::Add(const std::string& name, SoundRecipe recipe) {
  Entry& entry = Lib().entries[name];
  entry.recipe = std::move(recipe);
  entry.clip.reset();
}

int ClipLibrary::ExportWav(const std::string& directory) {
  std::error_code ec;
  std::filesystem::create_directories(directory, ec);
  if (ec) {
    Log::Error("ClipLibrary: cannot create " + directory + ": " + ec.message());
    return 0;
  }
  int written = 0;
  for (const std::string& name : Names())
    if (WavFile::Write(*Get(name), (std::filesystem::path(directory) / (name + ".wav")).string())) ++written;
  return written;
}
