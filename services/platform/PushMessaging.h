#pragma once
// What the game needs of the push-messaging SDK: a token event, a message event and topic
// subscription. A phone build implements this over the real SDK; the desktop build uses
// LocalPushMessaging. Messages may arrive on any thread.
#include <string>
#include <utility>
#include <vector>

#include "services/platform/Signal.h"

namespace tavlo {

struct PushMessage {
  std::string from;                                       // the sender: "/topics/<name>" for a topic
  std::vector<std::pair<std::string, std::string>> data;  // in the SDK's order
};

class PushMessaging {
 public:
  virtual ~PushMessaging() = default;
  virtual void SubscribeToTopic(const std::string& topic) = 0;
  Signal<const std::string&> TokenReceived;
  Signal<const PushMessage&> MessageReceived;
};

}  // namespace tavlo
