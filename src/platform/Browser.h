#pragma once
#include <functional>
#include <string>

// Opens a web page in the system browser. The window backend installs the real opener; without
// one (headless runs, tests) the request is only logged, so nothing starts a browser by surprise.
class Browser {
 public:
  using Opener = std::function<bool(const std::string& url)>;
  // Whether the page was handed to the system.
  static bool OpenUrl(const std::string& url);
  // Replaces the opener; empty restores the logging one. Returns the previous one.
  static Opener SetOpener(Opener opener);
};
