// The engine's log: text lines at three levels, handed to every registered sink,
// and the trace channel: structured records (sounds, events, stage changes) for
// sinks that want them (the simulator's --trace file, tests).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fl {

enum class LogLevel { Info, Warning, Error };

// Bad items of one input (a script's lines, a settings file's keys, the --ads
// flag's items) are named one by one up to this many; the rest are counted in one
// line, so an input of a million bad items cannot flood the log.
inline constexpr int maxNamedBadItems = 20;

const char* LogLevelName(LogLevel level);

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Line(LogLevel level, const std::string& text) = 0;
  // A trace record: a kind ("sound", "event", "stage", ...) and its fields.
  virtual void Record(const std::string& /*kind*/, const nlohmann::json& /*fields*/) {}
};

// Writes lines to stderr; warnings and errors carry their level.
class StderrSink : public LogSink {
 public:
  void Line(LogLevel level, const std::string& text) override;
};

// Keeps lines and records in memory (tests read them).
class MemorySink : public LogSink {
 public:
  struct Entry {
    LogLevel level;
    std::string text;
  };
  struct Rec {
    std::string kind;
    nlohmann::json fields;
  };
  std::vector<Entry> lines;
  std::vector<Rec> records;
  void Line(LogLevel level, const std::string& text) override { lines.push_back({level, text}); }
  void Record(const std::string& kind, const nlohmann::json& fields) override {
    records.push_back({kind, fields});
  }
  bool Contains(const std::string& text) const;
  int Count(const std::string& text) const;
  std::vector<Rec> RecordsOf(const std::string& kind) const;
  void Clear() { lines.clear(); records.clear(); }
};

class Log {
 public:
  static void AddSink(LogSink* sink);
  static void RemoveSink(LogSink* sink);
  // The stderr sink is on unless a program turns it off (quiet test runs).
  static void SetStderr(bool on);
  static void Write(LogLevel level, const std::string& text);
  static void Trace(const std::string& kind, const nlohmann::json& fields);
  static bool Tracing();  // any sink other than stderr is listening
  static bool Writing();  // a line written now goes somewhere (stderr or a sink)
};

// RAII: a sink registered for the life of a scope.
class ScopedSink {
 public:
  explicit ScopedSink(LogSink& sink) : sink_(sink) { Log::AddSink(&sink_); }
  ~ScopedSink() { Log::RemoveSink(&sink_); }
  ScopedSink(const ScopedSink&) = delete;
  ScopedSink& operator=(const ScopedSink&) = delete;

 private:
  LogSink& sink_;
};

// The names game code uses.
// A fixed text becomes a string only when a line goes somewhere: a quiet program
// (a benchmark, the simulator's own tests) logs an event without allocating.
struct Debug {
  static void Log(const std::string& text) { fl::Log::Write(LogLevel::Info, text); }
  static void LogWarning(const std::string& text) { fl::Log::Write(LogLevel::Warning, text); }
  static void LogError(const std::string& text) { fl::Log::Write(LogLevel::Error, text); }
  static void Log(const char* text) {
    if (fl::Log::Writing()) fl::Log::Write(LogLevel::Info, text);
  }
  static void LogWarning(const char* text) {
    if (fl::Log::Writing()) fl::Log::Write(LogLevel::Warning, text);
  }
  static void LogError(const char* text) {
    if (fl::Log::Writing()) fl::Log::Write(LogLevel::Error, text);
  }
};

}  // namespace fl
