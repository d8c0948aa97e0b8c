// Atomic whole-file writes, flushed appends and whole-file reads.
#include "platform/storage/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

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

// After a rename the folder entry itself must reach the disk too.
void SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool EnsureParent(const fs::path& path) {
  fs::path parent = path.parent_path();
  if (parent.empty()) return true;
  std::error_code ec;
  fs::create_directories(parent, ec);
  if (ec) {
    Debug::LogError("file: cannot create folder " + parent.string() + ": " + ec.message());
    return false;
  }
  return true;
}

}  // namespace

bool AtomicFile::Write(const fs::path& path, std::string_view bytes) {
  if (!EnsureParent(path)) return false;
  // A name unique to this process and call, in the same folder so rename stays atomic.
  static std::atomic<unsigned> counter{0};
  fs::path temp = path;
  temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    Fail("create", temp);
    return false;
  }
  bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  if (!ok) Fail("write", temp);
  if (::close(fd) != 0 && ok) {
    Fail("close", temp);
    ok = false;
  }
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
  if (!EnsureParent(path)) return false;
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) {
    Fail("open", path);
    return false;
  }
  bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  if (!ok) Fail("append to", path);
  ::close(fd);
  if (ok) Notify(path);
  return ok;
}

std::optional<std::string> AtomicFile::Read(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(out).str();
}

std::optional<fs::path> AtomicFile::MoveAside(const fs::path& path) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  fs::path base = path;
  base += std::string(".bad-") + stamp;
  fs::path target = base;
  std::error_code ec;
  // Never overwrite an earlier bad file: each one is kept.
  for (int n = 1; fs::exists(fs::symlink_status(target, ec)); ++n) {
    target = base;
    target += "-" + std::to_string(n);
  }
  if (::rename(path.c_str(), target.c_str()) != 0) {
    Fail("move aside", path);
    return std::nullopt;
  }
  SyncFolder(path.parent_path());
  Notify(path);
  return target;
}

void AtomicFile::SetChangedHook(ChangedHook hook) { Changed() = std::move(hook); }

}  // namespace fl
