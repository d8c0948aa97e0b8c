// Log fan-out to sinks.
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace fl {

namespace {
// Delivers each text line to stderr, when that is on, and to the registered sinks, which also get
// it as a structured record; trace records go to the registered sinks alone. One shared state
// holds the stderr switch and the sink list. Sinks are held as plain pointers and not owned, so
// each must be removed before it is destroyed.
struct LogState {
  StderrSink stderrSink;
  bool stderrOn = true;
  std::vector<LogSink*> sinks;
};
LogState& State() {
  // Built on first use, so a sink added while another file's globals are being initialised still
  // finds it ready.
  static LogState state;
  return state;
}
}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

void StderrSink::Line(LogLevel level, const std::string& text) {
  if (level == LogLevel::Info)
    std::fprintf(stderr, "%s\n", text.c_str());
  else
    std::fprintf(stderr, "%s: %s\n", LogLevelName(level), text.c_str());
}

bool MemorySink::Contains(const std::string& text) const { return Count(text) > 0; }
// Matches whole lines, not parts of them: "lost" does not count "connection lost".
int MemorySink::Count(const std::string& text) const {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                        [&](const Entry& e) { return e.text == text; }));
}
std::vector<MemorySink::Rec> MemorySink::RecordsOf(const std::string& kind) const {
  std::vector<Rec> out;
  for (const auto& r : records)
    if (r.kind == kind) out.push_back(r);
  return out;
}

void Log::AddSink(LogSink* sink) { State().sinks.push_back(sink); }
void Log::RemoveSink(LogSink* sink) {
  auto& s = State().sinks;
  // Drops every entry of this sink, since AddSink lets one be added twice.
  s.erase(std::remove(s.begin(), s.end(), sink), s.end());
}
void Log::SetStderr(bool on) { State().stderrOn = on; }

void Log::Write(LogLevel level, const std::string& text) {
  auto& st = State();
  if (st.stderrOn) st.stderrSink.Line(level, text);
  // A sink may remove itself while we deliver: walk a copy.
  auto sinks = st.sinks;
  // A sink removed during this walk is still called from the copy, so it must stay alive until
  // Write returns.
  for (LogSink* s : sinks) s->Line(level, text);
  if (!sinks.empty()) {
    for (LogSink* s : sinks) s->Record("log", {{"level", LogLevelName(level)}, {"text", text}});
  }
}

void Log::Trace(const std::string& kind, const nlohmann::json& fields) {
  auto sinks = State().sinks;
  for (LogSink* s : sinks) s->Record(kind, fields);
}

// Stderr does not count, because StderrSink leaves Record empty.
bool Log::Tracing() { return !State().sinks.empty(); }
bool Log::Writing() { return State().stderrOn || !State().sinks.empty(); }

}  // namespace fl
