// fistline-sim: the game on the headless back end, frame by frame from a seed,
// with scripted input, a JSON-lines trace and a JSON dump of the state at the end.
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "content/Game.h"
#include "content/autoplay/Autoplay.h"
#include "game/flow/GameController.h"
#include "game/flow/GameStage.h"
#include "game/level/CreateaMaps.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"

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
    out_ << line.dump() << '\n';
    ++records;
  }
  long records = 0;

 private:
  std::ofstream out_;
};

// Follows the run's outcome from the trace: the first win or death, and the
// cause of the first death (the body contact's record; a strike of the brawler or
// a boss starts the death sequence without one).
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
    } else if (kind == "death") {
      ++deaths;
      if (outcome.empty()) outcome = "died(" + (pendingCause.empty() ? std::string("strike") : pendingCause) + ")";
      pendingCause.clear();
    }
  }
  std::string Summary() const { return outcome.empty() ? "running" : outcome; }
  std::string outcome;
  std::string pendingCause;
  int wins = 0, deaths = 0;
};

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"fistline-sim: the game on the headless back end"};
  std::string dataDir, inputFile, traceFile, stateFile, ads;
  uint32_t seed = 1;
  std::optional<int> level;
  long frames = 600;
  bool play = false, autoplay = false;
  std::vector<std::string> taps;
  app.add_option("--data-dir", dataDir, "data folder (default: a fresh temporary folder)");
  app.add_option("--seed", seed, "seed of the random generator");
  app.add_option("--level", level, "store this level number before the game starts");
  app.add_option("--frames", frames, "frames to run (1/60 s each)")->check(CLI::NonNegativeNumber);
  app.add_flag("--play", play, "press Play on the home screen on frame 1");
  app.add_flag("--autoplay", autoplay, "a bot plays through the pointer: taps threats and go-on buttons");
  app.add_option("--tap", taps, "FRAME:X,Y press and release in canvas coordinates (repeatable)");
  app.add_option("--input", inputFile, "scripted input file")->check(CLI::ExistingFile);
  app.add_option("--trace", traceFile, "write a JSON-lines trace here");
  app.add_option("--state", stateFile, "write the state at the end as JSON here");
  app.add_option("--ads", ads, "the local ad network: fill=0..1,load=SECONDS,fail=N,watch=full|close-early|click|none");
  CLI11_PARSE(app, argc, argv);

  std::unique_ptr<fl::TempDataFolder> temp;
  if (dataDir.empty())
    temp = std::make_unique<fl::TempDataFolder>();
  else
    fl::DataFolder::SetCurrent(dataDir);
  fl::PlayerPrefs::Reload();
  if (level) fl::PlayerPrefs::SetInt("level", *level);

  std::unique_ptr<TraceFileSink> trace;
  std::unique_ptr<fl::ScopedSink> traceScope;
  if (!traceFile.empty()) {
    trace = std::make_unique<TraceFileSink>(traceFile);
    if (!trace->ok()) {
      std::fprintf(stderr, "fistline-sim: cannot write the trace file %s\n", traceFile.c_str());
      return 1;
    }
    traceScope = std::make_unique<fl::ScopedSink>(*trace);
  }

  OutcomeSink outcome;
  fl::ScopedSink outcomeScope(outcome);
  int status = 0;
  {
    fl::Engine engine(fl::EngineOptions{seed, true, true});
    if (!ads.empty() && !engine.ConfigureAds(ads)) {
      std::fprintf(stderr, "fistline-sim: bad --ads %s\n", ads.c_str());
      return 1;
    }
    fl::GameSetup game = fl::CreateGame(engine.scene);

    if (!inputFile.empty()) {
      auto text = fl::AtomicFile::Read(inputFile);
      if (!text) {
        std::fprintf(stderr, "fistline-sim: cannot read the input file %s\n", inputFile.c_str());
        return 1;
      }
      engine.script.Merge(fl::InputScript::Parse(*text, inputFile));
    }
    for (const std::string& tap : taps) {
      fl::InputScript::Event down, up;
      if (!fl::InputScript::ParseTap(tap, down, up)) {
        std::fprintf(stderr, "fistline-sim: bad --tap %s (want FRAME:X,Y)\n", tap.c_str());
        return 1;
      }
      engine.script.Add(down);
      engine.script.Add(up);
    }
    if (play) fl::AddPlayPress(engine.script, game, 1);
    fl::Autoplay* bot = autoplay ? fl::AddAutoplay(engine.scene, seed) : nullptr;

    engine.RunFrames(frames);

    nlohmann::json state = fl::GameStateJson();
    state["frames"] = engine.frame();
    state["seed"] = seed;
    if (!stateFile.empty() && !fl::AtomicFile::Write(stateFile, state.dump(2) + "\n")) {
      std::fprintf(stderr, "fistline-sim: cannot write the state file %s\n", stateFile.c_str());
      status = 1;
    }
    const nlohmann::json& player = state["player"];
    std::string run = " outcome=" + outcome.Summary() + " wins=" + std::to_string(outcome.wins) +
                      " deaths=" + std::to_string(outcome.deaths);
    if (bot) run += " taps=" + std::to_string(bot->taps);
    std::printf("fistline-sim: frames=%ld seed=%u stage=%s level=%d wave=%s money=%g keys=%d player.z=%.2f dead=%s%s%s\n",
                engine.frame(), seed, state["stage"].get<std::string>().c_str(), state["level"].get<int>(),
                state["wave"].get<std::string>().c_str(), state["money"].get<double>(), state["keys"].get<int>(),
                player.is_null() ? 0.0 : player["position"][2].get<double>(),
                player.is_null() ? "no" : (player["isDead"].get<bool>() ? "yes" : "no"), run.c_str(),
                trace ? (" trace=" + std::to_string(trace->records)).c_str() : "");
  }
  return status;
}
