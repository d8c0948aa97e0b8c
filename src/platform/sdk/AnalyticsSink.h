// The analytics SDK's desktop form: events are buffered in memory and appended as
// JSON lines to <data folder>/analytics/events.jsonl, one line an event:
//   {"t":1712345678.25,"session":"3f9a...","name":"level_start","params":{"level_number":{"int":3}}}
// The buffer is appended when asked to send now, when it holds 30 events, every
// 60 s of unscaled time (Tick), and at Shutdown; so a crash loses at most the buffer.
// The file is bounded: an append that would pass the bound drops the oldest lines
// first, a quarter of the bound at once, so the file is rewritten only now and then.
// Every accepted event also goes to the log's trace channel as "event".
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/sdk/AnalyticsSdk.h"

namespace fl {

class AnalyticsSink : public AnalyticsSdk {
 public:
  static constexpr int maxNameLength = 40;         // characters; longer names are refused
  static constexpr int maxParameters = 25;         // per event; more are refused
  static constexpr int flushCount = 30;            // buffered events that trigger an append
  static constexpr double flushInterval = 60;      // seconds of unscaled time between appends
  static constexpr uintmax_t maxFileBytes = 5u * 1024u * 1024u;  // the stored file's bound
  static constexpr uintmax_t trimBytes = maxFileBytes / 4;        // dropped at once when over it

  // What an existing file's text holds: the length of its good lines, and why the
  // file cannot be appended to (empty when it can). A last line cut short by a crash
  // (no newline, not JSON) is left out of `goodBytes` alone. Safe on any bytes.
  struct Existing {
    size_t goodBytes = 0;
    bool tornLast = false;
    bool needsNewline = false;  // a good last line lacks its newline
    std::string problem;
  };
  static Existing CheckText(std::string_view text);

  // Binds to `dataFolder`/analytics/events.jsonl. A torn last line is cut off; a file
  // with a bad line before its end, or over the bound, is renamed aside (kept) and a
  // fresh one started. Each with a log line.
  // `clock` gives the wall time in seconds stamped on each event (tests fix it);
  // an empty `session` draws a fresh random id.
  // `fileName` and `traceKind` tell a second sink (the event log SDK) apart.
  explicit AnalyticsSink(const std::filesystem::path& dataFolder, std::string session = "",
                         std::function<double()> clock = {}, const std::string& fileName = "events.jsonl",
                         std::string traceKind = "event");
  ~AnalyticsSink() override;  // Shutdown
  AnalyticsSink(const AnalyticsSink&) = delete;
  AnalyticsSink& operator=(const AnalyticsSink&) = delete;

  // Refuses (with a log line) an empty name, a name over 40 characters or more
  // than 25 parameters; nothing is sent truncated.
  void ReportEvent(const std::string& name, const AnalyticsParams& params) override;
  void SendEventsBuffer() override;
  // Called by the engine every frame with the frame's unscaled seconds.
  void Tick(double seconds);
  // Appends what is buffered; later reports are still accepted and buffered.
  void Shutdown();

  int buffered() const { return static_cast<int>(buffer_.size()); }
  const std::string& session() const { return session_; }
  const std::filesystem::path& file() const { return file_; }

 private:
  void Flush();
  void CheckExistingFile();

  std::filesystem::path file_;
  std::string session_;
  std::function<double()> clock_;
  std::string traceKind_;
  std::vector<std::string> buffer_;  // serialised lines, with their newline
  double sinceFlush_ = 0;            // unscaled seconds since the last timed append
};

}  // namespace fl
