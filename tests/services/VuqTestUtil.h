#pragma once
// The services fixture with a scripted ads backend on 127.0.0.1, the service layer's settings at
// their defaults, and a service object made from its template when a test asks for one.
#include <string>
#include <vector>

#include "BackendTestUtil.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "services/VuqAdsBackend.h"
#include "services/VuqData.h"
#include "services/VuqInitAds.h"
#include "services/VuqScripts.h"
#include "services/platform/DeviceBridge.h"
#include "services/platform/LocalPushMessaging.h"

namespace tavlo::test {

class VuqTest : public BackendTest {
 protected:
  void SetUp() override {
    BackendTest::SetUp();
    ASSERT_EQ(VuqData::SetBackend(server.base()), "");
    Log::capture = &logLines;
  }
  void TearDown() override {
    Log::capture = nullptr;
    BackendTest::TearDown();
    VuqData::ResetState();
    DeviceBridge::ResetState();
  }
  // The service object as the bootstrap makes it (with its house-ad canvas).
  static VuqScripts* MakeService() {
    GameObject* g = Instantiate(Resources::Load(VuqInitAds::kServiceTemplate));
    Ref<VuqScripts> made = g ? g->GetComponent<VuqScripts>() : nullptr;
    Frames(1);
    return made.get();  // none when it destroyed itself
  }
  bool Logged(const std::string& line) const {
    for (auto& l : logLines)
      if (l.find(line) != std::string::npos) return true;
    return false;
  }
  // Frames until the scripted server has seen `count` requests (bounded).
  void WaitRequests(size_t count) {
    for (int i = 0; i < 200 && server.requests().size() < count; ++i) Frames(1);
    Frames(2);
  }
  std::vector<std::string> logLines;
};

}  // namespace tavlo::test
