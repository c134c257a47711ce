/*
 * Hands a URL to the engine's backend only after IsWebAddress accepts it; each refusal made here
 * is logged and returns false.
 */
#include "platform/Application.h"

#include <cctype>

#include "platform/Engine.h"
#include "platform/Log.h"

bool Application::IsWebAddress(const std::string& url) {
  std::string scheme;
  for (char c : url) {
    if (c == ':') break;
    scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  const bool web = scheme == "http" || scheme == "https";
  if (!web || url.size() <= scheme.size() + 3 || url.compare(scheme.size(), 3, "://") != 0) return false;
  for (char c : url)
    if (static_cast<unsigned char>(c) < 0x21 || c == 0x7f) return false;  // no spaces or control characters
  return true;
}

bool Application::OpenURL(const std::string& url) {
  if (!IsWebAddress(url)) {
    Log::Error("OpenURL: not a web address, not opened: " + url);
    return false;
  }
  Engine* engine = Engine::Instance();
  if (!engine) {
    Log::Error("OpenURL: no running engine for " + url);
    return false;
  }
  return engine->GetBackend().OpenUrl(url);
}
