/*
 * Describes the machine from uname and the locale variables, with fixed names where uname fails.
 */
#include "platform/DeviceInfo.h"

#include <sys/utsname.h>

#include <cstdlib>

std::string DeviceInfo::OperatingSystem() {
  utsname name{};
  if (uname(&name) != 0) return "Linux";
  return std::string(name.sysname) + " " + name.release;
}

std::string DeviceInfo::DeviceModel() {
  utsname name{};
  if (uname(&name) != 0) return "Desktop";
  return std::string("Desktop ") + name.machine;
}

std::string DeviceInfo::Locale() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0') continue;
    std::string locale(value);
    // Drops the encoding and modifier: "de_DE.UTF-8" becomes "de_DE". With neither present the
    // search gives npos, so the whole value stays.
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale == "C" || locale == "POSIX") return {};
    return locale;
  }
  return {};
}
