#pragma once
// A connectivity probe: one request to a page (a setting), abandoned after 30 seconds of game time.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace tavlo {

class WWTimeOut : public ComponentOf<WWTimeOut> {
 public:
  static inline std::string probeUrl;  // empty: no probe is made
  static constexpr float kLimit = 30.f;
  void Start() override;
  bool failed() const { return failed_; }
  bool finished() const { return finished_; }

 private:
  Coroutine Probe();
  bool failed_ = false;
  bool finished_ = false;
};

}  // namespace tavlo
