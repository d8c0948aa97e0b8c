// How every benchmark here reports its figure: "frame_pct", the time of one
// iteration as a percentage of a 1/60 s frame. The time is the library's own
// measurement, so what runs under PauseTiming (setting up the next iteration) is
// left out; register each benchmark with UseRealTime() so that it is wall time
// (a disk flush or a wait counts, as it does against a real frame).
// Beside each benchmark, FL_BUDGET(BM_Name, percent) writes the frame share it must
// stay within; the benchmarks' main (BenchMain.cpp) prints every run against it.
// A benchmark of frames that reports "steady_allocs_per_frame" (heap allocations in
// a frame in which nothing is created) notes its budget with FL_ALLOCATION_BUDGET.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <string>

namespace fl {

struct Budget {
  double pct = -1;     // the most frame_pct a run may report; < 0: none noted
  double allocs = -1;  // the most steady_allocs_per_frame; < 0: none noted
};
inline std::map<std::string, Budget>& Budgets() {
  static std::map<std::string, Budget> budgets;
  return budgets;
}
struct BudgetNote {
  BudgetNote(const char* name, double pct) { Budgets()[name].pct = pct; }
};
struct AllocationBudgetNote {
  AllocationBudgetNote(const char* name, double allocs) { Budgets()[name].allocs = allocs; }
};
// The budget of a run ("BM_Name/arg/iterations:5"): the one noted for its longest
// prefix that ends at a '/', so one note covers every argument of a benchmark.
inline const Budget* FindBudget(std::string name) {
  for (;;) {
    auto it = Budgets().find(name);
    if (it != Budgets().end()) return &it->second;
    const size_t slash = name.rfind('/');
    if (slash == std::string::npos) return nullptr;
    name.resize(slash);
  }
}
#define FL_BUDGET(name, pct) static const ::fl::BudgetNote fl_budget_##name{#name, pct}
#define FL_ALLOCATION_BUDGET(name, allocs) \
  static const ::fl::AllocationBudgetNote fl_allocation_budget_##name{#name, allocs}

// Heap allocations made in this program so far: every operator new (BenchMain.cpp
// counts them), the physics library's blocks included (the engine's block pool
// takes them through operator new).
uint64_t AllocationsSoFar();
// Around a frame that may be counted: with FL_ALLOCATION_STACKS=N set, the stacks of
// the frame's allocations are held, and written to stderr if the frame is steady.
void WatchFrameAllocations();
void EndFrameAllocations(bool steady);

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
