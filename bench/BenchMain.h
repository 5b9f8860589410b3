// The main of every benchmark program. Qt's offscreen platform serves the system fonts of the
// labels without a display; Register, where given, adds the benchmarks that depend on the run,
// told whether it is the test command's short smoke run (--benchmark_min_time below 0.1), which
// leaves the largest cases out.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

namespace bench {

inline bool SmokeRun(int argc, char** argv) {
  const char* prefix = "--benchmark_min_time=";
  bool smoke = false;
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], prefix, std::strlen(prefix)) == 0)
      smoke = std::strtod(argv[i] + std::strlen(prefix), nullptr) < 0.1;
  return smoke;
}

inline int RunBenchmarks(int argc, char** argv, void (*Register)(bool Smoke) = nullptr) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (Register != nullptr) Register(SmokeRun(argc, argv));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
