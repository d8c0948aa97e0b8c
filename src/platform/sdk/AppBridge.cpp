// Opening addresses with xdg-open, and the bridge's settings.
#include "platform/sdk/AppBridge.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <vector>

#if !defined(__EMSCRIPTEN__)
#include <spawn.h>
#include <sys/wait.h>
#endif

#include "platform/core/Log.h"
#include "platform/sdk/AdSettings.h"

#if !defined(__EMSCRIPTEN__)
extern char** environ;
#endif

namespace fl {

namespace {

struct BridgeState {
  std::string applicationId = AdSettings{}.applicationId;
  std::string storeHost = AdSettings{}.storeHost;
  std::function<bool(const std::string&)> opener;
#if !defined(__EMSCRIPTEN__)
  std::vector<pid_t> children;  // openers not yet reaped
#endif
};
BridgeState& State() {
  static BridgeState state;
  return state;
}

#if defined(__EMSCRIPTEN__)
// A page has no programs to start; the browser build installs its own opener.
bool SpawnXdgOpen(const std::string&) {
  Debug::LogWarning("app bridge: no opener in the browser build");
  return false;
}
#else
// Reaps openers that have finished, so none is left as a zombie for long.
void ReapChildren() {
  auto& kids = State().children;
  for (size_t i = 0; i < kids.size();) {
    int status = 0;
    pid_t r = waitpid(kids[i], &status, WNOHANG);
    if (r == kids[i] || (r < 0 && errno == ECHILD))
      kids.erase(kids.begin() + static_cast<long>(i));
    else
      ++i;
  }
}

bool SpawnXdgOpen(const std::string& url) {
  ReapChildren();
  std::string program = "xdg-open";
  std::vector<char*> argv = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    Debug::LogWarning(std::string("app bridge: xdg-open could not start: ") + std::strerror(rc));
    return false;
  }
  State().children.push_back(pid);
  return true;
}
#endif

}  // namespace

bool AppBridge::SafeAddress(const std::string& url) {
  const bool https = url.rfind("https://", 0) == 0, http = url.rfind("http://", 0) == 0;
  if (!https && !http) return false;
  if (url.size() > 2048) return false;
  for (unsigned char c : url)
    if (c <= 0x20 || c >= 0x7f) return false;  // no spaces, controls or raw non-ASCII
  return true;
}

bool AppBridge::OpenURL(const std::string& url) {
  if (!SafeAddress(url)) {
    Debug::LogWarning("app bridge: not an http(s) address, not opened (" + std::to_string(url.size()) +
                      " characters)");
    return false;
  }
  Debug::Log("open address " + url);
  if (Log::Tracing()) Log::Trace("open", {{"url", url}});
  auto& opener = State().opener;
  return opener ? opener(url) : SpawnXdgOpen(url);
}

void AppBridge::ShareText(const std::string& text) {
  // Not Android: there is no share sheet to hand the text to.
  if (Log::Tracing()) Log::Trace("share", {{"text", text}, {"shared", platform() == Platform::Android}});
}

const std::string& AppBridge::applicationIdentifier() { return State().applicationId; }
const std::string& AppBridge::storeHost() { return State().storeHost; }

void AppBridge::Configure(const AdSettings& settings) {
  State().applicationId = settings.applicationId;
  State().storeHost = settings.storeHost;
}

void AppBridge::SetOpener(std::function<bool(const std::string&)> opener) { State().opener = std::move(opener); }

}  // namespace fl
