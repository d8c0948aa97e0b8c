// The JSON-lines analytics sink: buffer, timed and counted appends, the size bound.
#include "platform/sdk/AnalyticsSink.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>

#include "platform/core/JsonText.h"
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

AnalyticsSink::Existing AnalyticsSink::CheckText(std::string_view text) {
  Existing out;
  size_t start = 0;
  int number = 0;
  while (start < text.size()) {
    ++number;
    size_t end = text.find('\n', start);
    bool last = end == std::string_view::npos;
    std::string_view body = text.substr(start, (last ? text.size() : end) - start);
    bool good = !body.empty() && JsonNestingWithin(body) && nlohmann::json::accept(body);
    if (!good) {
      if (last) {
        out.tornLast = true;  // an append the crash cut short: it alone goes
      } else {
        out.problem = "line " + std::to_string(number) + " is not valid JSON";
        out.goodBytes = 0;
      }
      return out;
    }
    out.needsNewline = last;
    start = last ? text.size() : end + 1;
    out.goodBytes = start;
  }
  return out;
}

// A file with a broken line (a hand edit, another program) is kept aside for
// inspection rather than appended to or dropped; a torn last line is only cut off.
void AnalyticsSink::CheckExistingFile() {
  std::string problem;
  AtomicFile::Presence presence = AtomicFile::Check(file_, &problem);
  if (presence == AtomicFile::Presence::Unknown) {
    Debug::LogWarning("analytics: " + file_.string() + " cannot be checked (" + problem + ")");
    return;
  }
  AtomicFile::SweepTemporaries(file_);
  if (presence == AtomicFile::Presence::Missing) return;
  std::error_code linkEc;
  if (fs::is_symlink(fs::symlink_status(file_, linkEc))) {
    // As the settings are: what it leads to is read, and from now on the file is one
    // of the data folder's own; nothing is ever written through the link.
    std::optional<std::string> copied = AtomicFile::Read(file_, maxFileBytes, &problem);
    if (copied && AtomicFile::Write(file_, *copied)) {
      Debug::LogWarning("analytics: " + file_.string() + " is a symbolic link; its events are copied into a file of "
                        "its own and the link's target is left as it is");
    } else {
      auto aside = AtomicFile::MoveAside(file_);
      Debug::LogWarning("analytics: " + file_.string() + " is a symbolic link that " +
                        (copied ? std::string("cannot be replaced") : problem) + "; the link is kept as " +
                        (aside ? aside->string() : std::string("(could not be moved)")) + ", starting a fresh file");
      return;
    }
  }
  std::optional<std::string> text = AtomicFile::Read(file_, maxFileBytes, &problem);
  if (text) {
    Existing existing = CheckText(*text);
    problem = existing.problem;
    if (problem.empty()) {
      std::error_code ec;
      if (existing.tornLast) {
        fs::resize_file(file_, existing.goodBytes, ec);
        Debug::LogWarning("analytics: " + file_.string() + ": dropped a torn last line of " +
                          std::to_string(text->size() - existing.goodBytes) + " bytes" +
                          (ec ? " (could not cut it: " + ec.message() + ")" : std::string()));
        if (!ec) return;
        problem = "ends in a torn line that cannot be cut off";
      } else {
        // A good last line without its newline would run into the next append.
        if (existing.needsNewline) AtomicFile::Append(file_, "\n");
        return;
      }
    }
  }
  auto aside = AtomicFile::MoveAside(file_);
  Debug::LogWarning("analytics: " + file_.string() + " " + problem + "; kept as " +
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
  buffer_.push_back(JsonText(line) + "\n");
  if (Log::Tracing()) {
    nlohmann::json traced = nlohmann::json::object();  // the trace channel's own (unordered) form
    for (const auto& [key, value] : typed.items()) traced[key] = nlohmann::json::parse(JsonText(value));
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
    // Over the bound: the oldest lines go first, a quarter of the bound at once so
    // the next rewrite is over a megabyte of events away, and the rest is rewritten.
    std::string problem;
    std::optional<std::string> text = AtomicFile::Read(file_, maxFileBytes, &problem);
    if (!text) {
      // Not ours to cut (grown past the bound by someone else): kept whole, aside.
      auto aside = AtomicFile::MoveAside(file_);
      Debug::LogWarning("analytics: " + file_.string() + " " + problem + "; kept as " +
                        (aside ? aside->string() : std::string("(could not be moved)")) + ", starting a fresh file");
      text.emplace();
    }
    // The oldest whole lines go, cut in place: a long run's rewrite holds the file
    // once, not a copy of it line by line beside it.
    uintmax_t total = text->size() + adding;
    size_t drop = 0, keepFrom = 0, batchFrom = 0;
    if (total > maxFileBytes) {
      while (keepFrom < text->size() && total > maxFileBytes - trimBytes) {
        const size_t end = std::min(text->find('\n', keepFrom), text->size() - 1) + 1;
        total -= end - keepFrom;
        keepFrom = end;
        ++drop;
      }
      for (; batchFrom < batch.size() && total > maxFileBytes - trimBytes; ++drop) total -= batch[batchFrom++].size();
    }
    std::string& bytes = *text;
    bytes.erase(0, keepFrom);
    bytes.reserve(total);
    for (size_t i = batchFrom; i < batch.size(); ++i) bytes += batch[i];
    if (drop > 0)
      Debug::LogWarning("analytics: " + file_.string() + " would pass " + std::to_string(maxFileBytes) +
                        " bytes; dropped the " + std::to_string(drop) + " oldest events");
    ok = AtomicFile::Write(file_, bytes);
  }
  if (!ok) Debug::LogError("analytics: " + std::to_string(batch.size()) + " events lost, the file cannot be written");
}

}  // namespace fl
