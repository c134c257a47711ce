#pragma once
#include <string>

#include "platform/Json.h"
#include "platform/storage/SecurePrefs.h"

// How a saved record came back from the tamper-resistant store.
enum class SavedLoad {
  NEW,         // nothing saved (or an empty text): the record keeps its defaults
  LOADED,      // read cleanly
  PARTIAL,     // some values had the wrong type: those keep their defaults, the rest was read
  UNREADABLE,  // not a JSON object: the record keeps its defaults
};

// Load and save of the JSON records kept under one key each. Progress is never thrown away: a
// text that does not read cleanly is first copied to key + "_unreadable_" + the time in
// milliseconds (once per distinct text), and one error line names the key, the problem and the
// copy. The copy survives the next save, which rewrites the key.
class SavedRecord {
 public:
  // Fills record (holding its constructor's defaults) from the text under key. name is the
  // record's class, for the log line.
  template <class T>
  static SavedLoad Load(const std::string& key, T& record, const std::string& name) {
    const std::string text = SecurePrefs::GetString(key);
    if (text.empty()) return SavedLoad::NEW;
    Json json;
    std::string problem;
    if (!ParseJson(text, json, &problem) || !json.is_object()) {
      if (problem.empty()) problem = std::string("not a JSON object but ") + json.type_name();
      ReportUnreadable(key, text, name, problem, true);
      return SavedLoad::UNREADABLE;
    }
    if (!FromJson(json, record, &problem)) {
      ReportUnreadable(key, text, name, problem, false);
      return SavedLoad::PARTIAL;
    }
    return SavedLoad::LOADED;
  }

  // Writes the record's JSON under key; false when the store refused (it logs why).
  template <class T>
  static bool Save(const std::string& key, const T& record) {
    return SecurePrefs::SetString(key, ToJsonText(record));
  }

  // Copies text aside and returns the key it is kept under (the earlier copy's key when the
  // same text was already kept). Empty when the copy could not be written.
  static std::string KeepUnreadable(const std::string& key, const std::string& text);

 private:
  static void ReportUnreadable(const std::string& key, const std::string& text, const std::string& name,
                               const std::string& problem, bool whole);
};
