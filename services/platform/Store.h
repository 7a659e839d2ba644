#pragma once
// The platform's in-app store, as the game sees it: a purchase started for a product on behalf of
// one button, answered later by a completion report (product id and the button) or a failure report
// (product id and the store's reason). The desktop build uses the local stand-in (StoreLocal); a
// phone build installs its store-backed implementation once at start-up with Store::Set.
//
// Only a Store implementation can raise the reports: that is the one road by which a purchase is
// credited, so nothing else in the game (buttons, scripts, options) can hand out coins for packs.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "services/platform/Signal.h"

namespace tavlo {

class Store {
 public:
  virtual ~Store() = default;

  // Starts the purchase of `productId` for the button whose object has instance id `requester`.
  // The answer always comes through one of the reports below, never from this call's return.
  virtual void Purchase(const std::string& productId, int requester) = 0;
  // A purchase is waiting for the player's answer.
  virtual bool purchasing() const = 0;

  using CompleteHandler = std::function<void(const std::string& productId, int requester)>;
  using FailHandler = std::function<void(const std::string& productId, const std::string& reason)>;
  // Subscriptions; with an owner they end when that object is gone. The tokens are for Remove*.
  int OnPurchaseComplete(CompleteHandler handler, const Object* owner = nullptr);
  int OnPurchaseFailed(FailHandler handler, const Object* owner = nullptr);
  void RemoveCompleteHandler(int token) { completed_.Remove(token); }
  void RemoveFailHandler(int token) { failed_.Remove(token); }

  // The installed store (the local stand-in unless a phone build installed another).
  static Store& Get();
  // nullptr goes back to the local stand-in.
  static void Set(std::unique_ptr<Store> store);

 protected:
  void ReportComplete(const std::string& productId, int requester) { completed_.Raise(productId, requester); }
  void ReportFailed(const std::string& productId, const std::string& reason) { failed_.Raise(productId, reason); }

 private:
  Signal<std::string, int> completed_;
  Signal<std::string, std::string> failed_;
};

}  // namespace tavlo
