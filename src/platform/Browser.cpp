/*
 * Holds one process-wide opener and passes addresses to it; an empty address, or having no opener
 * installed, gives false without reaching any browser.
 */
#include "platform/Browser.h"

#include <utility>

#include "platform/Log.h"

namespace {
Browser::Opener& Current() {
  static Browser::Opener opener;
  return opener;
}
}  // namespace

bool Browser::OpenUrl(const std::string& url) {
  if (url.empty()) return false;
  if (!Current()) {
    Log::Info("Browser: no system browser here; not opening " + url);
    return false;
  }
  return Current()(url);
}

Browser::Opener Browser::SetOpener(Opener opener) { return std::exchange(Current(), std::move(opener)); }
