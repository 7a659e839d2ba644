// The runner's backend option: where the leaderboard and the sign-in go.
#include "engine/core/Runner.h"
#include "services/RestClient.h"

namespace tavlo {
namespace {

RunnerOptionRegistrar backendOption({"--backend", "URL",
                                     "the game backend's base address (https, or plain http to this machine, e.g. "
                                     "http://127.0.0.1:8931 for tavlo-backend); headless runs use none without it",
                                     [](const std::string& v) { return RestClient::SetDomain(v); }});

}  // namespace
}  // namespace tavlo
