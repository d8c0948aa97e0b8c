// Atomic whole-file writes, flushed appends, bounded reads, bad files kept aside.
#include "platform/storage/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <vector>

#include "platform/core/Log.h"

namespace fl {

namespace fs = std::filesystem;

namespace {

AtomicFile::ChangedHook& Changed() {
  static AtomicFile::ChangedHook hook;
  return hook;
}

void Notify(const fs::path& path) {
  if (Changed()) Changed()(path);
}

AtomicFile::WriteGate& Gate() {
  static AtomicFile::WriteGate gate;
  return gate;
}

// False when a test stands in for a kill here (SetWriteGate).
bool GateOpen(const fs::path& path) {
  if (!Gate() || Gate()(path)) return true;
  Debug::LogWarning("file: the write of " + path.string() + " is stopped here, as by a kill");
  return false;
}

void Fail(const std::string& what, const fs::path& path) {
  Debug::LogError("file: cannot " + what + " " + path.string() + ": " + std::strerror(errno));
}

bool WriteAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

fs::path scratchFolder;  // see SetScratchFolder

// Whether a write to `path` must reach the disk before it counts.
bool Durable(const fs::path& path) {
  if (scratchFolder.empty()) return true;
  const fs::path p = path.lexically_normal();
  auto [end, _] = std::mismatch(scratchFolder.begin(), scratchFolder.end(), p.begin(), p.end());
  return end != scratchFolder.end();
}

int FlushToDisk(int fd, const fs::path& path) { return Durable(path) ? ::fsync(fd) : 0; }

// After a rename or a new entry the folder itself must reach the disk too.
void SyncFolder(const fs::path& folder) {
  if (!Durable(folder)) return;
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool EnsureParent(const fs::path& path) {
  fs::path parent = path.parent_path();
  return parent.empty() || AtomicFile::CreateFolders(parent);
}

const std::string asideMark = ".bad-";
const std::string tempMark = ".tmp-";

// The aside files of `path`, oldest first: their names sort by stamp, then by the
// "-N" added to a taken name (compared as a number, so -10 follows -9).
std::vector<fs::path> AsideFiles(const fs::path& path) {
  struct Entry {
    std::string stamp;
    long n;
    fs::path path;
  };
  std::vector<Entry> found;
  const std::string prefix = path.filename().string() + asideMark;
  std::error_code ec;
  fs::directory_iterator it(path.parent_path().empty() ? fs::path(".") : path.parent_path(), ec), end;
  if (ec) {
    Debug::LogWarning("file: cannot list " + path.parent_path().string() + ": " + ec.message());
    return {};
  }
  for (; it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) != 0 || name.find(tempMark) != std::string::npos) continue;
    std::string rest = name.substr(prefix.size());
    size_t dash = rest.find('-', 9);  // the stamp holds one dash, at 8
    long n = dash == std::string::npos ? 0 : std::strtol(rest.c_str() + dash + 1, nullptr, 10);
    found.push_back({rest.substr(0, dash), n, it->path()});
    if (ec) break;
  }
  std::sort(found.begin(), found.end(),
            [](const Entry& a, const Entry& b) { return a.stamp != b.stamp ? a.stamp < b.stamp : a.n < b.n; });
  std::vector<fs::path> out;
  for (auto& e : found) out.push_back(std::move(e.path));
  return out;
}

// Keeps the newest few bad copies, a folder set aside counting as one: older ones
// go with what they hold (links inside are removed, never followed).
void PruneAside(const fs::path& path) {
  std::vector<fs::path> aside = AsideFiles(path);
  int extra = static_cast<int>(aside.size()) - AtomicFile::maxKeptAside;
  for (int i = 0; i < extra; ++i) {
    std::error_code ec;
    fs::remove_all(aside[i], ec);
    if (ec) Debug::LogWarning("file: cannot remove the old bad copy " + aside[i].string() + ": " + ec.message());
  }
}

// A free "<name>.bad-<stamp>[-N]" beside `path`.
fs::path AsideName(const fs::path& path) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  fs::path base = path;
  base += asideMark + stamp;
  // Never overwrite an earlier bad file, and never reuse a number below the highest
  // taken (pruning frees old names): the numbers keep the order the files came in.
  const std::string baseName = base.filename().string();
  long highest = -1;
  std::error_code ec;
  fs::directory_iterator it(path.parent_path().empty() ? fs::path(".") : path.parent_path(), ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name == baseName) highest = std::max(highest, 0L);
    else if (name.rfind(baseName + "-", 0) == 0)
      highest = std::max(highest, std::strtol(name.c_str() + baseName.size() + 1, nullptr, 10));
  }
  if (highest < 0) return base;
  fs::path target = base;
  target += "-" + std::to_string(highest + 1);
  return target;
}

bool ProcessRuns(long pid) { return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM); }

}  // namespace

AtomicFile::Presence AtomicFile::Check(const fs::path& path, std::string* problem) {
  struct stat st;
  if (::lstat(path.c_str(), &st) == 0) return Presence::Present;
  if (errno == ENOENT || errno == ENOTDIR) return Presence::Missing;
  if (problem) *problem = std::strerror(errno);
  return Presence::Unknown;
}

bool AtomicFile::Write(const fs::path& path, std::string_view bytes) {
  if (!EnsureParent(path)) return false;
  // A name unique to this process and call, in the same folder so rename stays atomic.
  // A leftover of the same name (a crash of an earlier process that had this id) is
  // stepped over, never a reason to fail.
  static std::atomic<unsigned> counter{0};
  fs::path temp;
  int fd = -1;
  for (int attempt = 0; attempt < 1000 && fd < 0; ++attempt) {
    temp = path;
    temp += tempMark + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    Fail("create", temp);
    return false;
  }
  bool ok = WriteAll(fd, bytes) && FlushToDisk(fd, path) == 0;
  if (!ok) Fail("write", temp);
  if (::close(fd) != 0 && ok) {
    Fail("close", temp);
    ok = false;
  }
  if (ok && !GateOpen(path)) return false;  // what a kill leaves: the temporary file, the old file
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    Fail("rename over", path);
    ok = false;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  SyncFolder(path.parent_path());
  Notify(path);
  return true;
}

bool AtomicFile::Append(const fs::path& path, std::string_view bytes) {
  if (!EnsureParent(path) || !GateOpen(path)) return false;
  // Never through a link: a link put in the file's place is not followed out of the folder.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    Fail("open", path);
    return false;
  }
  struct stat before;
  bool known = ::fstat(fd, &before) == 0;
  bool ok = WriteAll(fd, bytes) && FlushToDisk(fd, path) == 0;
  if (!ok) {
    Fail("append to", path);
    // Whatever part reached the file goes again, so the next append starts a clean line.
    if (known && ::ftruncate(fd, before.st_size) == 0) ::fsync(fd);
  }
  ::close(fd);
  if (ok) Notify(path);
  return ok;
}

std::optional<std::string> AtomicFile::Read(const fs::path& path, uintmax_t maxBytes, std::string* problem) {
  auto refuse = [&](const std::string& why) -> std::optional<std::string> {
    if (problem) *problem = why;
    return std::nullopt;
  };
  // Non-blocking, so a FIFO put where a file should be cannot hang the open.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return refuse(errno == ENOENT ? "is missing" : std::string("cannot be opened: ") + std::strerror(errno));
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return refuse("is not a regular file");
  }
  // Files under /proc report no size, so the bound is kept while reading too.
  std::string out;
  if (uintmax_t(st.st_size) <= maxBytes) out.reserve(size_t(st.st_size));
  char chunk[65536];
  while (true) {
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return refuse(std::string("cannot be read: ") + std::strerror(errno));
    }
    if (n == 0) break;
    if (out.size() + size_t(n) > maxBytes) {
      ::close(fd);
      return refuse("is larger than " + std::to_string(maxBytes) + " bytes");
    }
    out.append(chunk, size_t(n));
  }
  ::close(fd);
  return out;
}

void AtomicFile::SetScratchFolder(const fs::path& folder) {
  scratchFolder = folder.empty() ? fs::path() : folder.lexically_normal();
}

std::optional<fs::path> AtomicFile::MoveAside(const fs::path& path) {
  fs::path target = AsideName(path);
  if (::rename(path.c_str(), target.c_str()) != 0) {
    Fail("move aside", path);
    return std::nullopt;
  }
  SyncFolder(path.parent_path());
  PruneAside(path);
  Notify(path);
  return target;
}

std::optional<fs::path> AtomicFile::KeepAside(const fs::path& path, std::string_view bytes) {
  fs::path target = AsideName(path);
  if (!Write(target, bytes)) return std::nullopt;
  PruneAside(path);
  return target;
}

void AtomicFile::SweepTemporaries(const fs::path& path) {
  const std::string base = path.filename().string();
  const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  std::error_code ec;
  fs::directory_iterator it(folder, ec), end;
  if (ec) {
    if (ec != std::errc::no_such_file_or_directory)
      Debug::LogWarning("file: cannot list " + folder.string() + ": " + ec.message());
    return;
  }
  const auto tooOld = fs::file_time_type::clock::now() - std::chrono::minutes(10);
  for (; it != end; it.increment(ec)) {
    // "<name>.tmp-<pid>-<n>", or the same for a bad copy being kept: "<name>.bad-<stamp>.tmp-<pid>-<n>".
    std::string name = it->path().filename().string();
    size_t mark = name.rfind(tempMark);
    if (name.rfind(base, 0) != 0 || mark == std::string::npos || mark < base.size()) continue;
    if (mark > base.size() && name.compare(base.size(), asideMark.size(), asideMark) != 0) continue;
    long pid = std::strtol(name.c_str() + mark + tempMark.size(), nullptr, 10);
    std::error_code timeEc;
    auto written = fs::last_write_time(it->path(), timeEc);
    bool stale = pid == ::getpid() || !ProcessRuns(pid) || (!timeEc && written < tooOld);
    if (stale && fs::is_regular_file(it->symlink_status(timeEc))) {
      std::error_code rmEc;
      fs::remove(it->path(), rmEc);
      if (!rmEc) Debug::Log("file: removed " + it->path().string() + ", left by an interrupted write");
    }
    if (ec) break;
  }
}

bool AtomicFile::CreateFolders(const fs::path& folder) {
  // The missing ones, outermost first; each new entry is flushed in its parent so a
  // crash cannot leave a file that was flushed in a folder that was not.
  std::vector<fs::path> missing;
  for (fs::path p = folder; !p.empty(); p = p.parent_path()) {
    if (Check(p) != Presence::Missing) break;
    missing.push_back(p);
    if (p == p.parent_path()) break;
  }
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    if (::mkdir(it->c_str(), 0755) != 0 && errno != EEXIST) {
      Fail("create folder", *it);
      return false;
    }
    SyncFolder(it->parent_path());
  }
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    Debug::LogError("file: cannot create folder " + folder.string() + ": " +
                    (ec ? ec.message() : std::string("something else is there")));
    return false;
  }
  return true;
}

std::optional<std::string> AtomicFile::OutputPathProblem(const fs::path& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) == 0) {
    // A file its owner made read-only is kept: the rename of an atomic write would
    // replace it whatever its mode (root's too, who may write anything).
    if (S_ISREG(st.st_mode) && (!(st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) || ::access(path.c_str(), W_OK) != 0))
      return "it is read-only";
    if (S_ISREG(st.st_mode)) return std::nullopt;
    if (S_ISDIR(st.st_mode)) return "it is a folder";
    if (S_ISLNK(st.st_mode)) return "it is a symbolic link";
    if (S_ISFIFO(st.st_mode)) return "it is a FIFO";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "it is a device";
    return "it is not a regular file";
  }
  if (errno != ENOENT) return std::strerror(errno);
  fs::path parent = path.parent_path();
  std::error_code ec;
  if (!parent.empty() && !fs::is_directory(parent, ec)) return "its folder " + parent.string() + " does not exist";
  return std::nullopt;
}

void AtomicFile::SetChangedHook(ChangedHook hook) { Changed() = std::move(hook); }

void AtomicFile::SetWriteGate(WriteGate gate) { Gate() = std::move(gate); }

}  // namespace fl
