#pragma once
#include <memory>
#include <mutex>
#include <string>

class StorageDatabase;

// The save file behind PlayerPrefs and SecurePrefs: one SQLite database, "save.db", in a folder.
// The game opens DataDir::Get() at start; tests open temporary folders. Using a preference store
// before Open opens DataDir::Get() on first use. Every call is safe from any thread.
class Storage {
 public:
  // Opens (creating when missing) dir/save.db, closing any open one first. A damaged file is moved
  // aside and replaced. False when nothing can be saved in dir: the stores then read defaults
  // and refuse writes until the next Open.
  static bool Open(const std::string& dir);
  // Closes the file; the next store call opens DataDir::Get() again.
  static void Close();
  static bool IsOpen();
  // Full path of the open save file; empty when none is open.
  static std::string FilePath();

  // For the preference stores: the open database (null when none could be opened) with the
  // storage lock held for the lease's lifetime.
  struct Lease {
    StorageDatabase* database;
    std::unique_lock<std::mutex> lock;
  };
  static Lease Acquire();
};
