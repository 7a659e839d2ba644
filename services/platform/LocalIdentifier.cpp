/*
 * Answers the device id from memory, then from the file, and makes a fresh one when neither gives
 * a usable value. The asynchronous call runs the same synchronous path and posts only the answer,
 * so its disk work happens on the caller's thread.
 */
#include "services/platform/LocalIdentifier.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/PlayerPrefs.h"

namespace tavlo {

namespace {

bool WellFormed(const std::string& id) {
  return id.size() == 32 && std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isxdigit(c); });
}

std::string NewId() {
  std::random_device rd;
  static const char* hex = "0123456789abcdef";
  std::string id;
  // The mask keeps the low four bits as an index: a draw of 0x2b gives 11, the digit 'b'.
  for (int i = 0; i < 32; ++i) id += hex[rd() & 15];
  return id;
}

}  // namespace

LocalIdentifier& LocalIdentifier::Instance() {
  static LocalIdentifier* id = new LocalIdentifier();
  return *id;
}

std::string LocalIdentifier::getDeviceIdSync() {
  const std::string dir = PlayerPrefs::Directory();
  // A changed preferences directory skips the cache, so the id follows the file kept there.
  if (dir == cachedDir_ && !cachedId_.empty()) return cachedId_;
  const std::filesystem::path file = std::filesystem::path(dir) / kFileName;
  std::string id;
  {
    // A missing file leaves the id empty, which fails the check below; the scope closes the reader
    // before any rewrite.
    std::ifstream in(file);
    std::getline(in, id);
  }
  if (!WellFormed(id)) {
    if (std::filesystem::exists(file)) Log::Error("device id: " + file.string() + " is damaged; a new id is made");
    id = NewId();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::ofstream out(file, std::ios::trunc);
    out << id << "\n";
    if (!out) Log::Error("device id: cannot write " + file.string() + "; the id lasts for this run only");
  }
  cachedDir_ = dir;
  cachedId_ = id;
  return id;
}

void LocalIdentifier::getDeviceIdAsync(std::shared_ptr<IdentifierListener> listener) {
  std::string id = getDeviceIdSync();
  MainThreadQueue::Post([listener, id] {
    if (listener) listener->onDeviceIdSuccess(id);
  });
}

}  // namespace tavlo
