#pragma once
// Presentation code logs through here so that every message carries the same prefix.
#include <string>

namespace PresentLog {
void Info(const std::string& message);
void Error(const std::string& message);
}  // namespace PresentLog
