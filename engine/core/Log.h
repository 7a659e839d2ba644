#pragma once
// Info and error lines on stderr; a switch turns them off.
#include <sstream>
#include <string>
#include <vector>

namespace tavlo {

class Log {
 public:
  static inline bool enabled = true;
  static void Info(const std::string& msg);
  static void Error(const std::string& msg);
  // Errors are counted even when logging is off, so tests and the report can see them.
  static inline int errorCount = 0;
  // When set, every line (shown or not) is also appended here as "[info] ..." or "[error] ..."
  // (tests read what a component logged).
  static inline std::vector<std::string>* capture = nullptr;
  template <class... A>
  static std::string Cat(const A&... a) {
    std::ostringstream s;
    (s << ... << a);
    return s.str();
  }
};

}  // namespace tavlo
