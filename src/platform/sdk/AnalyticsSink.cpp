// The JSON-lines analytics sink: buffer, timed and counted appends, the size bound.
#include "platform/sdk/AnalyticsSink.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"

namespace fl {

namespace fs = std::filesystem;

namespace {

std::string FreshSession() {
  std::random_device device;
  std::mt19937_64 gen((uint64_t(device()) << 32) ^ device() ^
                      uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(gen()));
  return text;
}

double WallSeconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() / 1000.0;
}

// Splits into lines that keep their newline; a last line without one is kept as is.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size() - 1;
    lines.push_back(text.substr(start, end - start + 1));
    start = end + 1;
  }
  return lines;
}

}  // namespace

AnalyticsSink::AnalyticsSink(const fs::path& dataFolder, std::string session, std::function<double()> clock,
                             const std::string& fileName, std::string traceKind)
    : file_(dataFolder / "analytics" / fileName),
      session_(session.empty() ? FreshSession() : std::move(session)),
      clock_(clock ? std::move(clock) : std::function<double()>(WallSeconds)),
      traceKind_(std::move(traceKind)) {
  CheckExistingFile();
}

AnalyticsSink::~AnalyticsSink() {
  Shutdown();
  if (AnalyticsSdk::Current() == this) AnalyticsSdk::SetCurrent(nullptr);
  if (AnalyticsSdk::EventLog() == this) AnalyticsSdk::SetEventLog(nullptr);
}

// A file with a broken line (a crash mid-append, a hand edit) is kept aside for
// inspection rather than appended to or dropped.
void AnalyticsSink::CheckExistingFile() {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(file_, ec))) return;
  std::optional<std::string> text = AtomicFile::Read(file_);
  std::string reason;
  if (!text) {
    reason = "cannot be read";
  } else {
    int number = 0;
    for (const std::string& line : Lines(*text)) {
      ++number;
      std::string_view body(line);
      if (!body.empty() && body.back() == '\n') body.remove_suffix(1);
      if (body.empty() || !nlohmann::json::accept(body)) {
        reason = "line " + std::to_string(number) + " is not valid JSON";
        break;
      }
    }
    if (reason.empty()) {
      // A good last line without its newline would run into the next append.
      if (!text->empty() && text->back() != '\n') AtomicFile::Append(file_, "\n");
      return;
    }
  }
  auto aside = AtomicFile::MoveAside(file_);
  Debug::LogWarning("analytics: " + file_.string() + " " + reason + "; kept as " +
                    (aside ? aside->string() : std::string("(could not be moved)")) + ", starting a fresh file");
}

void AnalyticsSink::ReportEvent(const std::string& name, const AnalyticsParams& params) {
  if (name.empty() || name.size() > size_t(maxNameLength)) {
    Debug::LogWarning("analytics: event \"" + name + "\" refused: its name must have 1 to " +
                      std::to_string(maxNameLength) + " characters");
    return;
  }
  if (params.size() > maxParameters) {
    Debug::LogWarning("analytics: event \"" + name + "\" refused: " + std::to_string(params.size()) +
                      " parameters, at most " + std::to_string(maxParameters));
    return;
  }
  nlohmann::ordered_json typed = params.ToJson();
  nlohmann::ordered_json line = nlohmann::ordered_json::object();
  line["t"] = clock_();
  line["session"] = session_;
  line["name"] = name;
  line["params"] = typed;
  buffer_.push_back(line.dump() + "\n");
  if (Log::Tracing()) {
    nlohmann::json traced = nlohmann::json::object();  // the trace channel's own (unordered) form
    for (const auto& [key, value] : typed.items()) traced[key] = nlohmann::json::parse(value.dump());
    Log::Trace(traceKind_, {{"name", name}, {"params", traced}});
  }
  if (buffered() >= flushCount) Flush();
}

void AnalyticsSink::SendEventsBuffer() { Flush(); }

void AnalyticsSink::Tick(double seconds) {
  if (!std::isfinite(seconds) || seconds <= 0) return;
  sinceFlush_ += seconds;
  if (sinceFlush_ < flushInterval) return;
  sinceFlush_ = std::fmod(sinceFlush_, flushInterval);
  Flush();
}

void AnalyticsSink::Shutdown() { Flush(); }

void AnalyticsSink::Flush() {
  if (buffer_.empty()) return;
  std::vector<std::string> batch;
  batch.swap(buffer_);
  uintmax_t adding = 0;
  for (const auto& l : batch) adding += l.size();
  std::error_code ec;
  uintmax_t existing = fs::exists(file_, ec) ? fs::file_size(file_, ec) : 0;
  if (ec) existing = 0;

  bool ok;
  if (existing + adding <= maxFileBytes) {
    std::string bytes;
    bytes.reserve(adding);
    for (const auto& l : batch) bytes += l;
    ok = AtomicFile::Append(file_, bytes);
  } else {
    // Over the bound: the oldest lines go first, and the rest is rewritten whole.
    std::vector<std::string> lines = Lines(AtomicFile::Read(file_).value_or(""));
    lines.insert(lines.end(), batch.begin(), batch.end());
    uintmax_t total = existing + adding;
    size_t drop = 0;
    while (drop < lines.size() && total > maxFileBytes) total -= lines[drop++].size();
    std::string bytes;
    bytes.reserve(total);
    for (size_t i = drop; i < lines.size(); ++i) bytes += lines[i];
    Debug::LogWarning("analytics: " + file_.string() + " would pass " + std::to_string(maxFileBytes) +
                      " bytes; dropped the " + std::to_string(drop) + " oldest events");
    ok = AtomicFile::Write(file_, bytes);
  }
  if (!ok) Debug::LogError("analytics: " + std::to_string(batch.size()) + " events lost, the file cannot be written");
}

}  // namespace fl
