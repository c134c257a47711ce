/*
 * Builds game objects from resource paths and finds the text files behind them. Instantiate
 * prefers a builder registered for the exact path, and otherwise hands the file's text to the
 * loader with the longest matching prefix. Text is looked for in the package source, then the
 * overlay folder, then the root. The registries and settings are shared by the whole program and
 * have no lock here.
 */
#include "platform/Resources.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace fs = std::filesystem;

namespace {
// A function-local static is created on first use. The registration macros run during static
// initialisation of other source files, when a namespace-scope map might not exist yet.
std::map<std::string, Resources::Builder>& Builders() {
  static std::map<std::string, Resources::Builder> m;
  return m;
}
std::map<std::string, Resources::DataLoader>& Loaders() {
  static std::map<std::string, Resources::DataLoader> m;
  return m;
}
std::string& RootDir() {
  static std::string root = DUNEHOP_RESOURCE_DIR;
  return root;
}
Resources::PackageSource& Packages() {
  static Resources::PackageSource source;
  return source;
}
std::string& OverlayDir() {
  static std::string overlay;
  return overlay;
}

// Resource paths come from content and the network: refuse anything that climbs out.
bool SafeRelative(const std::string& path) {
  if (path.empty() || path[0] == '/' || path.find('\\') != std::string::npos) return false;
  // Compares whole path parts: "Cars/../x" is refused, while a name such as "a..b" passes.
  for (const auto& part : fs::path(path))
    if (part == "..") return false;
  return true;
}

std::string FindFile(const std::string& dir, const std::string& path) {
  if (dir.empty()) return {};
  // The empty extension comes first, so a path that already names a file wins over the same path
  // with ".json" added.
  for (const char* ext : {"", ".json", ".txt"}) {
    fs::path p = fs::path(dir) / (path + ext);
    // With an error code, a file that cannot be examined counts as not found instead of throwing.
    std::error_code ec;
    if (fs::is_regular_file(p, ec)) return p.string();
  }
  return {};
}

// The longest prefix wins: with "Cars/" and "Cars/Big/" registered, "Cars/Big/Truck" goes to the
// second. The pointer refers into the map, where later registrations do not move it.
const Resources::DataLoader* LoaderFor(const std::string& path) {
  const Resources::DataLoader* best = nullptr;
  size_t bestLen = 0;
  for (const auto& [prefix, loader] : Loaders())
    if (path.rfind(prefix, 0) == 0 && prefix.size() >= bestLen) {
      best = &loader;
      bestLen = prefix.size();
    }
  return best;
}
}  // namespace

// Registering a path again replaces its earlier builder.
void Resources::RegisterTemplate(const std::string& path, Builder builder) { Builders()[path] = std::move(builder); }

void Resources::RegisterLoader(const std::string& prefix, DataLoader loader) { Loaders()[prefix] = std::move(loader); }

bool Resources::HasTemplate(const std::string& path) {
  // A builder is enough by itself; a loader counts only when there is also data for the path.
  return Builders().count(path) > 0 || (LoaderFor(path) && Exists(path));
}

GameObject* Resources::Instantiate(const std::string& path, GameObject* parent) {
  GameObject* holder = GameObject::Create("(building " + path + ")");
  holder->SetActive(false);
  GameObject* built = nullptr;
  try {
    if (auto it = Builders().find(path); it != Builders().end()) {
      built = it->second(holder);
    } else if (const DataLoader* loader = LoaderFor(path)) {
      if (auto text = LoadText(path))
        built = (*loader)(path, *text, holder);
      else
        Log::Error("Resources: no data file for '" + path + "'");
    } else {
      Log::Error("Resources: no template at '" + path + "'");
    }
  } catch (const std::exception& e) {
    Log::Error("Resources: building '" + path + "' failed: " + e.what());
    // A failure leaves built null, so control still reaches the cleanup of the holder below.
    built = nullptr;
  }
  if (built && !built->IsDestroyed()) {
    // The result must leave the holder before the holder is destroyed.
    built->SetParent(parent, false);
  } else {
    built = nullptr;
  }
  GameObject::DestroyImmediate(holder);
  return built;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
  // The optional is tested, not the text, so an empty text from a package still counts as found.
  if (Packages() && SafeRelative(path))
    if (auto text = Packages()(path)) return text;
  std::string file = FilePath(path);
  if (file.empty()) return std::nullopt;
  // Binary mode keeps the bytes as stored, without newline translation.
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool Resources::Exists(const std::string& path) {
  // Asks the package source for the full text just to learn whether it is there.
  if (Packages() && SafeRelative(path) && Packages()(path)) return true;
  return !FilePath(path).empty();
}

void Resources::SetPackageSource(PackageSource source) { Packages() = std::move(source); }

std::string Resources::FilePath(const std::string& path) {
  if (!SafeRelative(path)) return {};
  std::string found = FindFile(OverlayDir(), path);
  return found.empty() ? FindFile(RootDir(), path) : found;
}

void Resources::SetRoot(const std::string& dir) { RootDir() = dir; }
const std::string& Resources::Root() { return RootDir(); }
void Resources::SetOverlay(const std::string& dir) { OverlayDir() = dir; }
