#pragma once
// The services fixture with a scripted backend on 127.0.0.1 and the client pointed at it.
#include "ScriptedServer.h"
#include "ServicesTestUtil.h"
#include "engine/core/Json.h"
#include "engine/net/WebClient.h"
#include "services/RestClient.h"
#include "services/platform/Platform.h"

namespace tavlo::test {

class BackendTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    savedTimeout = WebClient::timeoutSeconds;
    ASSERT_EQ(RestClient::SetDomain(server.base()), "");
  }
  void TearDown() override {
    WebClient::timeoutSeconds = savedTimeout;
    RestClient::ResetDomain();
    Platform::SetIdentifier(nullptr);
    ServicesTest::TearDown();
  }
  // The member names of a JSON object body, in the order sent.
  static std::vector<std::string> Members(const std::string& body) {
    std::vector<std::string> out;
    Json j = Json::parse(body, nullptr, false);
    if (j.is_object())
      for (auto& [k, v] : j.items()) out.push_back(k);
    return out;
  }
  ScriptedServer server;
  double savedTimeout = 0;
};

}  // namespace tavlo::test
