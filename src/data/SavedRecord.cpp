/*
 * Sets aside saved text that did not read cleanly and logs one error for it. The copy is made
 * before the log line is built, so the line can name the key the text is kept under or say that no
 * copy could be kept.
 */
#include "data/SavedRecord.h"

#include "core/AppUtils.h"

std::string SavedRecord::KeepUnreadable(const std::string& key, const std::string& text) {
  const std::string lastKey = key + "_unreadable_last";
  const std::string last = SecurePrefs::GetString(lastKey);
  // A text that fails again on the next load equals the latest copy, so that copy's key is
  // returned and nothing new is written.
  if (!last.empty() && SecurePrefs::HasKey(last) && SecurePrefs::GetString(last) == text) return last;
  const std::string copyKey = key + "_unreadable_" + std::to_string(AppUtils::CurrentTimeMiliseconds());
  if (!SecurePrefs::SetString(copyKey, text)) return {};
  // Written after the copy, so the pointer names a text the store has accepted.
  SecurePrefs::SetString(lastKey, copyKey);
  return copyKey;
}

void SavedRecord::ReportUnreadable(const std::string& key, const std::string& text, const std::string& name,
                                   const std::string& problem, bool whole) {
  const std::string copyKey = KeepUnreadable(key, text);
  const std::string kept = copyKey.empty() ? "could not keep a copy" : "kept the text under " + copyKey;
  AppUtils::LogError(name + ": saved " + key + " " + (whole ? "is unreadable" : "has a bad value") + " (" + problem +
                     "); " + kept + "; " + (whole ? "starting from defaults" : "that value starts from its default"));
}
