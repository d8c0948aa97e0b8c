// Opening addresses with xdg-open, and the bridge's settings.
#include "platform/sdk/AppBridge.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <vector>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#else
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
  std::function<bool(const std::string&)> clipboard;
#if !defined(__EMSCRIPTEN__)
  std::vector<pid_t> children;  // openers not yet reaped
#endif
};
BridgeState& State() {
  static BridgeState state;
  return state;
}

#if defined(__EMSCRIPTEN__)
// A page opens an address in a new tab, cut off from the game's page. Called in the
// frame right after the tap, within the browser's grace for a gesture's popup.
EM_JS(int, OpenInPage, (const char* url), {
  try {
    var w = window.open(UTF8ToString(url), '_blank', 'noopener');
    return 1;
  } catch (e) {
    return 0;
  }
});

// The page's share sheet where the browser has one, else the clipboard. 1 for the
// sheet, 2 for the clipboard, 0 for neither. Either answers later (a promise); a
// refusal is logged on the console.
EM_JS(int, ShareInPage, (const char* chars), {
  var text = UTF8ToString(chars);
  if (typeof navigator == 'undefined') return 0;
  if (navigator.share) {
    navigator.share({url : text}).catch(function(e) { console.warn('page: share: ' + e); });
    return 1;
  }
  if (navigator.clipboard && navigator.clipboard.writeText) {
    navigator.clipboard.writeText(text).then(function() { console.log('page: address copied'); },
                                             function(e) { console.warn('page: copy: ' + e); });
    return 2;
  }
  return 0;
});

bool SpawnXdgOpen(const std::string& url) {
  if (OpenInPage(url.c_str())) return true;
  Debug::LogWarning("app bridge: the page could not open a tab");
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
  const char* how = "none";
#if defined(__EMSCRIPTEN__)
  const int shared = ShareInPage(text.c_str());
  how = shared == 1 ? "sheet" : shared == 2 ? "clipboard" : "none";
#else
  // Not Android: no share sheet; the address goes to the clipboard instead.
  if (State().clipboard && State().clipboard(text)) how = "clipboard";
#endif
  Debug::Log(std::string("share: ") + (std::string(how) == "none" ? "nowhere to share to" : std::string("by ") + how));
  if (Log::Tracing()) Log::Trace("share", {{"text", text}, {"how", how}, {"shared", std::string(how) != "none"}});
}

const std::string& AppBridge::applicationIdentifier() { return State().applicationId; }
const std::string& AppBridge::storeHost() { return State().storeHost; }

void AppBridge::Configure(const AdSettings& settings) {
  State().applicationId = settings.applicationId;
  State().storeHost = settings.storeHost;
}

void AppBridge::SetOpener(std::function<bool(const std::string&)> opener) { State().opener = std::move(opener); }

void AppBridge::SetClipboard(std::function<bool(const std::string&)> copy) { State().clipboard = std::move(copy); }

}  // namespace fl
