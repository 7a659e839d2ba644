#pragma once
// The desktop stand-in of the push-messaging SDK: it records the subscribed topics, and Deliver()
// raises the message event on the calling thread, as the real SDK does from a thread of its own:
// subscribers hand it to the game loop themselves.
#include <mutex>
#include <string>
#include <vector>

#include "services/platform/PushMessaging.h"

namespace tavlo {

class LocalPushMessaging : public PushMessaging {
 public:
  static LocalPushMessaging& Instance();

  void SubscribeToTopic(const std::string& topic) override;
  void Deliver(PushMessage message);
  std::vector<std::string> topics() const;
  void ResetState();

 private:
  LocalPushMessaging();
  mutable std::mutex mutex_;
  std::vector<std::string> topics_;
};

}  // namespace tavlo
