// The benchmarks' main: Google Benchmark's console table, and under each run its
// figure against the budget written beside the benchmark (FL_BUDGET), then a count
// of runs within, over and without a budget.
#include <benchmark/benchmark.h>

#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "FrameShare.h"

namespace {
std::atomic<uint64_t> allocations{0};

// With FL_ALLOCATION_STACKS=N in the environment, the call stacks of the first N
// allocations in counted steady frames are written to stderr (raw addresses, for
// addr2line), so a benchmark over its budget shows where its allocations come from.
// A frame's stacks are held in place while it runs and written only once the
// benchmark counts the frame as steady.
constexpr int stackDepth = 40;
constexpr int stacksPerFrame = 32;
struct Stack {
  void* frames[stackDepth];
  int depth;
};
Stack stacks[stacksPerFrame];
int stacksHeld = 0;
long stacksLeft = 0;  // stacks still to be written
bool watching = false;
thread_local bool capturing = false;

void Capture() {
  if (!watching || capturing || stacksHeld == stacksPerFrame) return;
  capturing = true;  // backtrace may allocate on its first use
  Stack& s = stacks[stacksHeld++];
  s.depth = backtrace(s.frames, stackDepth);
  capturing = false;
}
}  // namespace

// The replaced operators take their blocks from malloc and give them back to free,
// which an optimising compiler, seeing free under a delete, takes for a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// Every allocation through operator new is counted, so a benchmark can report how
// many a steady frame makes.
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  Capture();
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  allocations.fetch_add(1, std::memory_order_relaxed);
  Capture();
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return ::operator new(size, tag); }
void* operator new(std::size_t size, std::align_val_t align) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  Capture();
  const size_t a = static_cast<size_t>(align);
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace fl {

uint64_t AllocationsSoFar() { return allocations.load(std::memory_order_relaxed); }

void ReadAllocationStacks() {
  const char* n = std::getenv("FL_ALLOCATION_STACKS");
  stacksLeft = n ? std::max(0L, std::atol(n)) : 0;
  if (stacksLeft > 0) {
    void* warm[1];
    backtrace(warm, 1);  // loads the unwinder now, not inside a counted frame
  }
}

void WatchFrameAllocations() {
  stacksHeld = 0;
  watching = stacksLeft > 0;
}

void EndFrameAllocations(bool steady) {
  watching = false;
  if (!steady) return;
  for (int i = 0; i < stacksHeld && stacksLeft > 0; ++i, --stacksLeft) {
    std::fprintf(stderr, "allocation in a steady frame:\n");
    std::fflush(stderr);
    backtrace_symbols_fd(stacks[i].frames, stacks[i].depth, fileno(stderr));
  }
}

namespace {


class BudgetReporter : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal: a run written to a file or a pipe reads plainly.
  BudgetReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      const std::string name = run.benchmark_name();
      const Budget* budget = FindBudget(name);
      if (auto allocs = run.counters.find("steady_allocs_per_frame"); allocs != run.counters.end()) {
        const double count = allocs->second.value;
        auto frames = run.counters.find("steady_frames");
        const double steady = frames != run.counters.end() ? frames->second.value : 0;
        const bool noted = budget && budget->allocs >= 0;
        const bool within = noted && count <= budget->allocs;
        ++(!noted ? without_ : within ? within_ : over_);
        std::fprintf(stdout, "  %s: %.4f allocations in a steady frame (%.0f in %.0f steady frames), ", name.c_str(),
                     count, count * steady, steady);
        if (noted)
          std::fprintf(stdout, "budget %.4f: %s\n", budget->allocs, within ? "within" : "OVER");
        else
          std::fprintf(stdout, "no budget\n");
      }
      auto figure = run.counters.find("frame_pct");
      if (figure == run.counters.end()) continue;
      const double pct = figure->second.value;
      if (!budget || budget->pct < 0) {
        ++without_;
        std::fprintf(stdout, "  %s: %.3f%% of a frame, no budget\n", name.c_str(), pct);
        continue;
      }
      const bool within = pct <= budget->pct;
      ++(within ? within_ : over_);
      std::fprintf(stdout, "  %s: %.3f%% of a frame (%.3f ms), budget %.3f%% (%.3f ms): %s\n", name.c_str(), pct,
                   pct * 1000.0 / 60.0 / 100.0, budget->pct, budget->pct * 1000.0 / 60.0 / 100.0,
                   within ? "within" : "OVER");
    }
    std::fflush(stdout);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::fprintf(stdout, "budgets: %d within, %d over, %d without a budget\n", within_, over_, without_);
  }

 private:
  int within_ = 0, over_ = 0, without_ = 0;
};

}  // namespace
}  // namespace fl

int main(int argc, char** argv) {
  fl::ReadAllocationStacks();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  fl::BudgetReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
