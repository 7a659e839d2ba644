/*
 * Routes the game to the installed store or, with none, to the local one, and subscribes handlers
 * to the two report signals. Owner and token pass straight to and from the signal, which handles
 * expiry and removal.
 */
#include "services/platform/Store.h"

#include "services/platform/StoreLocal.h"

namespace tavlo {

namespace {
// Built on first use, so Set() works even during static initialisation.
std::unique_ptr<Store>& Installed() {
  static std::unique_ptr<Store> store;
  return store;
}
}  // namespace

int Store::OnPurchaseComplete(CompleteHandler handler, const Object* owner) {
  return completed_.Add([h = std::move(handler)](std::string id, int requester) { h(id, requester); }, owner);
}

int Store::OnPurchaseFailed(FailHandler handler, const Object* owner) {
  return failed_.Add([h = std::move(handler)](std::string id, std::string reason) { h(id, reason); }, owner);
}

Store& Store::Get() {
  if (Installed()) return *Installed();
  return StoreLocal::Instance();
}

void Store::Set(std::unique_ptr<Store> store) { Installed() = std::move(store); }

}  // namespace tavlo
