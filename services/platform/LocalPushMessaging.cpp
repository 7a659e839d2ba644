/*
 * Records topics under a mutex and raises messages through the inherited signal, with no queue
 * between. A reset hook registered on construction empties both.
 */
#include "services/platform/LocalPushMessaging.h"

#include "engine/core/Engine.h"
#include "engine/core/MainThreadQueue.h"

namespace tavlo {

LocalPushMessaging& LocalPushMessaging::Instance() {
  static LocalPushMessaging* push = new LocalPushMessaging();
  return *push;
}

LocalPushMessaging::LocalPushMessaging() {
  MainThreadQueue::Ensure();
  Engine::Get().AddSystem(FramePhase::Reset, "local push reset", [] { Instance().ResetState(); });
}

void LocalPushMessaging::SubscribeToTopic(const std::string& topic) {
  std::lock_guard<std::mutex> lock(mutex_);
  topics_.push_back(topic);
}

void LocalPushMessaging::Deliver(PushMessage message) {
  // As the SDK does: subscribers hear it on the deliverer's thread.
  MessageReceived.Raise(message);
}

std::vector<std::string> LocalPushMessaging::topics() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return topics_;
}

void LocalPushMessaging::ResetState() {
  {
    // The lock covers the topics alone and is released before the signals are cleared, since each
    // signal takes its own mutex.
    std::lock_guard<std::mutex> lock(mutex_);
    topics_.clear();
  }
  TokenReceived.Clear();
  MessageReceived.Clear();
}

}  // namespace tavlo
