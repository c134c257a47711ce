#include "platform/audio/ClipLibrary.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "platform/Log.h"
#include "platform/audio/ClipRecipes.h"
#include "platform/audio/ClipSynth.h"
#include "platform/audio/RecipeFile.h"
#include "platform/audio/WavFile.h"

namespace {
// A clip on its way. Whoever gets to it first renders it (a worker, or the main thread that
// cannot wait); anyone else asking meanwhile waits for that one render, so nothing is built twice.
// It holds its own copy of the recipe: Add may replace the entry's meanwhile.
struct Pending {
  Pending(std::string clipName, SoundRecipe clipRecipe) : name(std::move(clipName)), recipe(std::move(clipRecipe)) {}
  std::shared_ptr<const AudioClip> Build() {
    std::call_once(once, [this] {
      clip = ClipSynth::Render(name, recipe);
      done.store(true, std::memory_order_release);
    });
    return clip;
  }
  bool Done() const { return done.load(std::memory_order_acquire); }
  // Built, or the worker gave up on it (the main thread tries again when the clip is asked for).
  bool Settled() const { return Done() || gaveUp.load(std::memory_order_acquire); }

  const std::string name;
  const SoundRecipe recipe;
  std::once_flag once;
  std::atomic<bool> done{false};
  std::atomic<bool> gaveUp{false};
  std::shared_ptr<const AudioClip> clip;
};

struct Entry {
  SoundRecipe recipe;
  std::shared_ptr<const AudioClip> clip;
  std::weak_ptr<const AudioClip> lastClip;  // a dropped music clip some source may still play
  std::shared_ptr<Pending> pending;
  uint64_t lastUse = 0;
};

struct Library {
  std::map<std::string, Entry> entries;
  std::map<std::string, std::shared_ptr<const AudioClip>> silentLoops;
  std::set<std::string> reportedUnknown;
  uint64_t uses = 0;
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> finished = std::make_shared<std::atomic<bool>>(false);
  };
  std::vector<Worker> workers;
  std::vector<std::shared_ptr<Pending>> effectJobs;  // what the last BuildEffects set going
  std::atomic<bool> closing{false};  // workers leave what they have not started
  Library() {
    for (auto& [name, recipe] : ClipRecipes::BuiltIn()) entries[name].recipe = std::move(recipe);
    for (auto& [name, recipe] : RecipeFile::LoadContent()) entries[name].recipe = std::move(recipe);
  }
  ~Library() {
    closing = true;
    for (Worker& worker : workers) worker.thread.join();
  }
  // Renders the clips one after another on a thread of its own.
  void StartWorker(std::vector<std::shared_ptr<Pending>> jobs) {
    for (Worker& worker : workers)
      if (*worker.finished && worker.thread.joinable()) worker.thread.join();
    workers.erase(std::remove_if(workers.begin(), workers.end(), [](const Worker& w) { return !w.thread.joinable(); }),
                  workers.end());
    Worker& worker = workers.emplace_back();
    worker.thread = std::thread([this, jobs = std::move(jobs), finished = worker.finished] {
      for (const auto& job : jobs) {
        if (closing) break;
        try {
          job->Build();
        } catch (const std::exception& e) {  // left for the main thread to try again when asked
          Log::Error("ClipLibrary: cannot build '" + job->name + "': " + e.what());
          job->gaveUp = true;
        }
      }
      *finished = true;
    });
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

// Music beyond the last kept asked for is let go; a source still playing it keeps it alive.
void KeepFewMusic(int kept = ClipLibrary::MUSIC_KEPT) {
  std::vector<Entry*> music;
  for (auto& [name, entry] : Lib().entries)
    if (entry.recipe.music && entry.clip) music.push_back(&entry);
  if (static_cast<int>(music.size()) <= kept) return;
  std::sort(music.begin(), music.end(), [](const Entry* a, const Entry* b) { return a->lastUse > b->lastUse; });
  for (size_t i = static_cast<size_t>(std::max(kept, 0)); i < music.size(); ++i) {
    music[i]->lastClip = music[i]->clip;
    music[i]->clip.reset();
  }
}

void Keep(Entry& entry, std::shared_ptr<const AudioClip> clip) {
  entry.clip = std::move(clip);
  entry.pending.reset();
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
  if (entry.pending && entry.pending->Done()) {
    Keep(entry, entry.pending->clip);
    return true;
  }
  return false;
}

std::shared_ptr<Pending> StartPending(const std::string& name, Entry& entry) {
  if (!entry.pending) entry.pending = std::make_shared<Pending>(name, entry.recipe);
  return entry.pending;
}
}  // namespace

std::shared_ptr<const AudioClip> ClipLibrary::Get(const std::string& name) {
  Entry* entry = Find(name);
  if (!entry) return nullptr;
  // On its way: built here now unless a worker is at it already, then waited for.
  if (!TakeReady(*entry)) Keep(*entry, StartPending(name, *entry)->Build());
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
  if (!entry->pending) {
    // The loop being built and the float mix it is built in come on top of what is kept: let the
    // others go first, so two tracks and a mix are never held at once.
    if (entry->recipe.music) KeepFewMusic(ClipLibrary::MUSIC_KEPT - 1);
    Lib().StartWorker({StartPending(name, *entry)});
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
  std::vector<std::shared_ptr<Pending>> jobs;
  for (auto& [name, entry] : Lib().entries)
    if (!entry.recipe.music && !TakeReady(entry) && !entry.pending) jobs.push_back(StartPending(name, entry));
  Lib().effectJobs = jobs;
  if (!jobs.empty()) Lib().StartWorker(std::move(jobs));
}

bool ClipLibrary::IsReady(const std::string& name) {
  auto& entries = Lib().entries;
  auto it = entries.find(name);
  return it != entries.end() && TakeReady(it->second);
}

float ClipLibrary::EffectsBuilt() {
  const auto& jobs = Lib().effectJobs;
  if (jobs.empty()) return 1.0f;
  const auto done = std::count_if(jobs.begin(), jobs.end(), [](const auto& job) { return job->Settled(); });
  return static_cast<float>(done) / static_cast<float>(jobs.size());
}

void ClipLibrary::Add(const std::string& name, SoundRecipe recipe) {
  Entry& entry = Lib().entries[name];
  entry.recipe = std::move(recipe);
  entry.clip.reset();
  entry.lastClip.reset();
  entry.pending.reset();  // a render of the old recipe still under way is let go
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
