#pragma once
// Runs the real game binary with options and captures its standard output (the report).
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>
#include <utility>

namespace tavlo::test {

// Exit code and standard output of `tavlo <args>`; standard error is dropped.
inline std::pair<int, std::string> RunTavlo(const std::string& args) {
  std::string cmd = std::string(TAVLO_BINARY) + " " + args + " 2>/dev/null";
  std::string out;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return {-1, {}};
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  int status = ::pclose(p);
  return {WEXITSTATUS(status), out};
}

}  // namespace tavlo::test
