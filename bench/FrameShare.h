// How every benchmark here reports its figure: "frame_pct", the time of one
// iteration as a percentage of a 1/60 s frame. The time is the library's own
// measurement, so what runs under PauseTiming (setting up the next iteration) is
// left out; register each benchmark with UseRealTime() so that it is wall time
// (a disk flush or a wait counts, as it does against a real frame).
#pragma once

#include <benchmark/benchmark.h>

namespace fl {

// Writes "frame_pct" for the benchmark's timed iterations. The library divides
// the counter by its measured seconds and multiplies by the iterations; inverted,
// that is seconds per iteration, scaled to a share of 1/60 s. (The console prints
// an inverted rate with an "s" after it: the number is the percentage.)
inline void ReportFramePct(benchmark::State& state) {
  state.counters["frame_pct"] =
      benchmark::Counter(1.0 / (100.0 * 60.0), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Runs `body` once per iteration and reports its mean time.
template <class Body> void MeasureFrames(benchmark::State& state, Body body) {
  for (auto _ : state) body();
  ReportFramePct(state);
}

}  // namespace fl
