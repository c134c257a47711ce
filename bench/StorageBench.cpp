/*
 * Measures string writes and reads through SecurePrefs against a save file that exists only for
 * one run. Each function first builds the temp folder object, which opens Storage, and gives up
 * before timing if that failed. The object must outlive the timed loop, because its destructor
 * closes Storage and deletes the folder.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/Log.h"
#include "platform/storage/SecurePrefs.h"
#include "platform/storage/Storage.h"

namespace {

// A save file in a fresh temp folder for one benchmark run.
class BenchSaveDir {
 public:
  BenchSaveDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dunehop-bench-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern is the real folder name only after success; on
    // failure path stays empty and nothing is opened or removed.
    if (mkdtemp(pattern.data()) != nullptr) path = pattern;
    Log::SetEnabled(false);
    opened = !path.empty() && Storage::Open(path);
    Log::SetEnabled(true);
  }
  ~BenchSaveDir() {
    Storage::Close();
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
  bool opened = false;

 private:
  std::string path;
};

// One durable, signed write of a profile-sized record.
void BM_SecurePrefsSetString(benchmark::State& state) {
  BenchSaveDir dir;
  if (!dir.opened) {
    state.SkipWithError("cannot open a save file");
    return;
  }
  const std::string record(static_cast<size_t>(state.range(0)), 'x');
  for (auto _ : state) {
    if (!SecurePrefs::SetString("pref_data", record)) state.SkipWithError("write failed");
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SecurePrefsSetString)->Arg(64)->Arg(2048)->Unit(benchmark::kMicrosecond);

// One verified read of the same record.
void BM_SecurePrefsGetString(benchmark::State& state) {
  BenchSaveDir dir;
  // The record is written before the loop, so the reads find an existing key.
  if (!dir.opened || !SecurePrefs::SetString("pref_data", std::string(2048, 'x'))) {
    state.SkipWithError("cannot write a save file");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(SecurePrefs::GetString("pref_data"));
}
BENCHMARK(BM_SecurePrefsGetString)->Unit(benchmark::kMicrosecond);

}  // namespace
