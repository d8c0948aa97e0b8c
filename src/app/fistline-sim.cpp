// fistline-sim: the game on the headless back end, frame by frame from a seed,
// with scripted input, a JSON-lines trace and a JSON dump of the state at the end.
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sys/resource.h>

#include <nlohmann/json.hpp>

#include "app/options/ProgramOptions.h"
#include "app/replay/Replay.h"
#include "app/start/ProgramStart.h"
#include "content/Game.h"
#include "content/autoplay/Autoplay.h"
#include "game/flow/GameController.h"
#include "game/flow/GameStage.h"
#include "game/level/CreateaMaps.h"
#include "platform/app/Engine.h"
#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace {

// Writes every trace record (log lines included) as one JSON line with the frame
// and the game time it happened at.
class TraceFileSink : public fl::LogSink {
 public:
  explicit TraceFileSink(const std::string& path) : out_(path, std::ios::trunc) {}
  bool ok() const { return static_cast<bool>(out_); }
  void Line(fl::LogLevel, const std::string&) override {}  // log lines also arrive as "log" records
  void Record(const std::string& kind, const nlohmann::json& fields) override {
    nlohmann::json line = {{"frame", fl::Time::frameCount + 1}, {"time", fl::Time::time}, {"kind", kind}};
    if (fields.is_object())
      for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
    else
      line["value"] = fields;
    out_ << fl::JsonText(line) << '\n';
    ++records;
  }
  long records = 0;

 private:
  std::ofstream out_;
};

// Follows the run's outcome from the trace: the first win or death, and the
// cause of the first death (the record of the body contact or of the brawler's or
// a boss's strike; a death without one counts as a strike).
class OutcomeSink : public fl::LogSink {
 public:
  void Line(fl::LogLevel, const std::string&) override {}
  void Record(const std::string& kind, const nlohmann::json& fields) override {
    if (kind == "win") {
      ++wins;
      if (outcome.empty()) outcome = "won";
    } else if (kind == "playerDeath") {
      if (pendingCause.empty())
        pendingCause = fields.value("cause", std::string()) + ":" + fields.value("by", std::string());
    } else if (kind == "runStart") {
      ++starts;
      runStartedAt = fl::Time::time;
      deadSinceStart = false;
    } else if (kind == "revive") {
      ++revives;
    } else if (kind == "chest") {
      ++chests;
    } else if (kind == "death") {
      ++deaths;
      const std::string cause = pendingCause.empty() ? std::string("strike") : pendingCause;
      if (outcome.empty()) outcome = "died(" + cause + ")";
      ++causes[cause];
      pendingCause.clear();
      if (starts > 0 && !deadSinceStart && fl::Time::time - runStartedAt < earlyDeath) ++early;
      deadSinceStart = true;
    }
  }
  std::string Summary() const { return outcome.empty() ? "running" : outcome; }
  std::string outcome;
  std::string pendingCause;
  int wins = 0, deaths = 0, revives = 0, chests = 0;
  std::map<std::string, int> causes;  // deaths by "Cause:Class"
  // Runs started (Play, Next, Restart, the touch after a revive) and how many of them
  // ended in a death within 1.5 s: a death no player could have prevented.
  static constexpr float earlyDeath = 1.5f;
  int starts = 0, early = 0;
  float runStartedAt = 0;
  bool deadSinceStart = false;
};

// A stop asked for from outside (Ctrl-C, a test runner's timeout): the run ends
// after the frame in progress, as if its frames were done, so the temporary data
// folder is removed and the state still written.
volatile std::sig_atomic_t stopSignal = 0;
void OnStopSignal(int signal) { stopSignal = signal; }

// Death replays a run keeps: enough to look at what goes wrong, bounded on disk.
constexpr int maxDeathReplays = 20;
// A death replay holds the whole run up to its death, so only deaths in a run's first
// million frames (about 4.6 h of play) get one: a later one would take hours to watch,
// and keeping the recording for it would hold every press of a soak.
constexpr long maxDeathReplayFrames = 1000000;

long PeakMemoryMB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;  // kilobytes on Linux
}

}  // namespace

int Run(int argc, char** argv) {
  fl::ProgramStart start(fl::Program::Simulator);
  if (auto status = start.Parse(argc, argv)) return *status;
  const fl::ProgramOptions& options = start.options;
  const uint32_t seed = start.seed;
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, OnStopSignal);
  if (auto status = start.Begin()) return *status;
  std::optional<fl::Replay>& record = start.record;

  std::unique_ptr<TraceFileSink> trace;
  std::unique_ptr<fl::ScopedSink> traceScope;
  if (!options.traceFile.empty()) {
    trace = std::make_unique<TraceFileSink>(options.traceFile);
    if (!trace->ok()) {
      std::fprintf(stderr, "fistline-sim: cannot write the trace file %s\n", options.traceFile.c_str());
      return 1;
    }
    traceScope = std::make_unique<fl::ScopedSink>(*trace);
  }

  OutcomeSink outcome;
  fl::ScopedSink outcomeScope(outcome);
  int status = 0;
  {
    fl::Engine engine(fl::EngineOptions{seed, true, true});
    if (auto stop = start.ConfigureAds(engine)) return *stop;
    fl::GameSetup game = fl::CreateGame(engine.scene);
    if (auto stop = start.LoadInput(engine)) return *stop;
    fl::Autoplay* bot = start.AddPlayers(engine, game);

    // One frame, and what a long run keeps an eye on: a replay of each death (the
    // run so far and 3 s after), and the memory every hundred levels won.
    int deathsSeen = 0, deathReplays = 0, progressAt = 100;
    std::deque<long> replayDue;
    auto step = [&] {
      engine.RunFrames(1);
      if (!options.deathReplayDir.empty()) {
        for (; deathsSeen < outcome.deaths; ++deathsSeen)
          if (deathsSeen < maxDeathReplays) replayDue.push_back(engine.frame() + 180);
        while (record && !replayDue.empty() && engine.frame() >= replayDue.front()) {
          replayDue.pop_front();
          fl::Replay cut = *record;
          cut.frames = engine.frame();
          const std::string name =
              "death-" + std::to_string(++deathReplays) + "-frame-" + std::to_string(cut.frames) + ".replay";
          cut.Save(std::filesystem::path(options.deathReplayDir) / name);
        }
        // Once the last replay kept is written, a recording nobody will save is let
        // go: a long run's memory stays flat instead of holding every press.
        const bool replaysDone = deathReplays == maxDeathReplays ||
                                 (engine.frame() >= maxDeathReplayFrames && replayDue.empty());
        if (record && replaysDone && options.recordFile.empty()) {
          fl::Input::Record(nullptr);
          record.reset();
        }
      }
      if (options.levels && outcome.wins >= progressAt) {
        std::fprintf(stderr, "fistline-sim: %d levels won, %ld frames, peak memory %ld MB\n", outcome.wins,
                     engine.frame(), PeakMemoryMB());
        progressAt += 100;
      }
    };
    if (start.replay) {
      for (long i = 0; i < start.frames && !stopSignal; ++i) step();
    } else if (options.levels) {
      // A generous three minutes of play a level, unless --frames says otherwise.
      const long cap = options.framesGiven ? options.frames
                                           : static_cast<long>(std::min<long long>(*options.levels * 60LL * 180, fl::maxRunFrames));
      while (engine.frame() < cap && outcome.wins < *options.levels && !stopSignal &&
             !(options.stopAtOutcome && !outcome.outcome.empty()))
        step();
    } else {
      for (long i = 0; i < start.frames && !stopSignal; ++i) {
        step();
        if (options.stopAtOutcome && !outcome.outcome.empty()) break;
      }
    }
    if (options.levels) std::fprintf(stderr, "fistline-sim: peak memory %ld MB\n", PeakMemoryMB());
    if (!options.deathReplayDir.empty() && outcome.deaths > deathReplays)
      std::fprintf(stderr, "fistline-sim: %d more deaths had no replay kept (at most %d are, of the first %ld frames)\n",
                   outcome.deaths - deathReplays, maxDeathReplays, maxDeathReplayFrames);
    if (stopSignal) {
      std::fprintf(stderr, "fistline-sim: stopped by signal %d after %ld frames\n", int(stopSignal), engine.frame());
      status = 128 + stopSignal;
    }

    if (!start.SaveRecording(engine)) status = 1;
    nlohmann::json state = start.State(engine);
    if (!start.WriteState(state)) status = 1;
    const nlohmann::json& player = state["player"];
    std::string run = " outcome=" + outcome.Summary() + " wins=" + std::to_string(outcome.wins) +
                      " deaths=" + std::to_string(outcome.deaths) + " revives=" + std::to_string(outcome.revives) +
                      " chests=" + std::to_string(outcome.chests) + " starts=" + std::to_string(outcome.starts) +
                      " early=" + std::to_string(outcome.early);
    if (bot) run += " taps=" + std::to_string(bot->taps);
    int owned = 0;
    if (state.contains("hands") && state["hands"].is_array())
      for (const auto& h : state["hands"]) owned += h.value("unlock", false) ? 1 : 0;
    run += " hands=" + std::to_string(owned);
    std::string causes;
    for (const auto& [cause, count] : outcome.causes) causes += (causes.empty() ? "" : ",") + cause + "=" + std::to_string(count);
    run += " causes=" + (causes.empty() ? std::string("none") : causes);
    std::printf("fistline-sim: frames=%ld seed=%u stage=%s level=%d wave=%s money=%g keys=%d player.z=%.2f dead=%s%s%s\n",
                engine.frame(), seed, state["stage"].get<std::string>().c_str(), state["level"].get<int>(),
                state["wave"].get<std::string>().c_str(), state["money"].get<double>(), state["keys"].get<int>(),
                player.is_null() ? 0.0 : player["position"][2].get<double>(),
                player.is_null() ? "no" : (player["isDead"].get<bool>() ? "yes" : "no"), run.c_str(),
                trace ? (" trace=" + std::to_string(trace->records)).c_str() : "");
  }
  return status;
}

int main(int argc, char** argv) {
  // Caught here so an error unwinds the run: the temporary data folder goes with it.
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "fistline-sim: stopped by an error: %s\n", e.what());
    return 1;
  }
}
