// How every benchmark here reports its figure: "frame_pct", the wall time of one
// iteration as a percentage of a 1/60 s frame.
#pragma once

#include <algorithm>
#include <chrono>

#include <benchmark/benchmark.h>

namespace fl {

// Writes "frame_pct" for the iterations run since `begin` (take it just before the loop).
inline void ReportFramePct(benchmark::State& state, std::chrono::steady_clock::time_point begin) {
  std::chrono::duration<double> spent = std::chrono::steady_clock::now() - begin;
  double each = spent.count() / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
  state.counters["frame_pct"] = 100.0 * each / (1.0 / 60.0);
}

// Runs `body` once per iteration and reports its mean time.
template <class Body> void MeasureFrames(benchmark::State& state, Body body) {
  auto begin = std::chrono::steady_clock::now();
  for (auto _ : state) body();
  ReportFramePct(state, begin);
}

}  // namespace fl
