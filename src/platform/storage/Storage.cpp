#include "platform/storage/Storage.h"

#include "platform/storage/DataDir.h"
#include "platform/storage/StorageDatabase.h"

namespace {
std::mutex storageMutex;
std::unique_ptr<StorageDatabase> database;
// Set once an open was tried, so a folder that cannot hold a database is reported once, not on
// every read.
bool openTried = false;
}  // namespace

bool Storage::Open(const std::string& dir) {
  std::lock_guard<std::mutex> lock(storageMutex);
  database.reset();
  database = StorageDatabase::Open(dir);
  openTried = true;
  return database != nullptr;
}

void Storage::Close() {
  std::lock_guard<std::mutex> lock(storageMutex);
  database.reset();
  openTried = false;
}

bool Storage::IsOpen() {
  std::lock_guard<std::mutex> lock(storageMutex);
  return database != nullptr;
}

std::string Storage::FilePath() {
  std::lock_guard<std::mutex> lock(storageMutex);
  return database ? database->Path() : std::string();
}

Storage::Lease Storage::Acquire() {
  std::unique_lock<std::mutex> lock(storageMutex);
  if (!database && !openTried) {
    openTried = true;
    database = StorageDatabase::Open(DataDir::Get());
  }
  return Lease{database.get(), std::move(lock)};
}
