#include "hero/MrJuxDebug.h"

#include "engine/core/Log.h"

namespace tavlo {

// Every level goes quiet; errors are still counted for the runner's report.
void MrJuxDebug::Start() { tavlo::Log::enabled = false; }

void MrJuxDebug::Log(const std::string&) {}
void MrJuxDebug::LogError(const std::string&) {}
void MrJuxDebug::Draw(Vector3, Vector3) {}

}  // namespace tavlo
