/*
 * Builds the tagged line separately for the capture list and for stderr; an error is counted
 * before either is checked.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace tavlo {

void Log::Info(const std::string& msg) {
  if (capture) capture->push_back("[info] " + msg);
  if (enabled) std::fprintf(stderr, "[info] %s\n", msg.c_str());
}

void Log::Error(const std::string& msg) {
  ++errorCount;
  if (capture) capture->push_back("[error] " + msg);
  if (enabled) std::fprintf(stderr, "[error] %s\n", msg.c_str());
}

}  // namespace tavlo
