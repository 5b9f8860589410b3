// The call log that the real-window test programs write: one line per call their controls and
// handlers receive, flushed at once so the test reads it while the program still runs.
#pragma once

#include <charconv>
#include <cstdio>
#include <string>

namespace testsupport {

inline std::FILE* logFile = nullptr;

inline void Log(const std::string& Line) {
  std::fputs((Line + "\n").c_str(), logFile);
  std::fflush(logFile);
}

// The shortest text that reads back as Value, independent of the locale.
inline std::string Number(double Value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, Value).ptr;
  return std::string(text, end);
}

}  // namespace testsupport
