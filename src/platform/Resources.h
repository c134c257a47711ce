#pragma once
#include <functional>
#include <optional>
#include <string>

class GameObject;

// Templates and data by resource path ("Cars/Car3", "Dialogs/DialogRevive", "Levels/Cups/Level5").
// A template is a builder registered under its path (REGISTER_TEMPLATE), or a data file under
// resources/ read by a loader registered for its folder (REGISTER_TEMPLATE_LOADER).
class Resources {
 public:
  // Builds the object under parent (the builder must create its root with parent as parent).
  using Builder = std::function<GameObject*(GameObject* parent)>;
  // Builds from a data file's text; path is the full resource path asked for.
  using DataLoader = std::function<GameObject*(const std::string& path, const std::string& text, GameObject* parent)>;

  static void RegisterTemplate(const std::string& path, Builder builder);
  static void RegisterLoader(const std::string& folderPrefix, DataLoader loader);
  static bool HasTemplate(const std::string& path);

  // Builds a template. Components see their fields set before Awake: the builder runs under an
  // inactive holder and the result moves under parent (or the scene root) afterwards.
  // An unknown path or a failing builder logs one line and returns null.
  static GameObject* Instantiate(const std::string& path, GameObject* parent = nullptr);

  // The text of a data file: resources/<path> as given, else with ".json" or ".txt" appended.
  // Replacement content (downloaded packages) is looked up first when an overlay is set.
  static std::optional<std::string> LoadText(const std::string& path);
  static bool Exists(const std::string& path);
  // Absolute file path of a resource file, or empty when it does not exist.
  static std::string FilePath(const std::string& path);

  static void SetRoot(const std::string& dir);  // default: the source tree's resources/
  static const std::string& Root();
  // A second folder searched before the root (downloaded content); empty turns it off.
  static void SetOverlay(const std::string& dir);
  // Texts served from loaded content packages, asked first by LoadText and Exists; an empty
  // function turns it off. It answers nothing for paths it does not hold.
  using PackageSource = std::function<std::optional<std::string>(const std::string& path)>;
  static void SetPackageSource(PackageSource source);
};

#define DUNEHOP_CONCAT_INNER(a, b) a##b
#define DUNEHOP_CONCAT(a, b) DUNEHOP_CONCAT_INNER(a, b)
#define REGISTER_TEMPLATE(path, builder) \
  static const bool DUNEHOP_CONCAT(registeredTemplate_, __LINE__) = (Resources::RegisterTemplate(path, builder), true)
#define REGISTER_TEMPLATE_LOADER(prefix, loader) \
  static const bool DUNEHOP_CONCAT(registeredLoader_, __LINE__) = (Resources::RegisterLoader(prefix, loader), true)
