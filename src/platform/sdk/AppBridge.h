// The phone's application bridge in its desktop and browser forms: opening an
// address runs `xdg-open` with the address as its one argument (no shell in
// between), or in the browser opens it in a new tab; sharing hands the text to the
// page's share sheet (`navigator.share`) or copies it to the clipboard where there is
// none, and on the desktop copies it to the clipboard when the window back end gave
// a way to. The running application's package identifier and the store's host are
// settings (ads.json, --ads).
#pragma once

#include <functional>
#include <string>

namespace fl {

struct AdSettings;

class AppBridge {
 public:
  enum class Platform { Android, Linux };
  static Platform platform() { return Platform::Linux; }

  // Opens an http(s) address; anything else (another scheme, spaces, control
  // characters, a leading '-') is refused with a log line. Traced as "open".
  // Returns false when refused or when the opener could not start.
  static bool OpenURL(const std::string& url);
  // Shares a text: the share sheet where the platform has one, else the clipboard,
  // else nothing but a log line. Traced as "share" with how it went ("sheet",
  // "clipboard" or "none").
  static void ShareText(const std::string& text);

  static const std::string& applicationIdentifier();
  static const std::string& storeHost();
  // Takes the store host and application identifier from the settings.
  static void Configure(const AdSettings& settings);

  // Replaces what opens an address (tests and the headless programs record it
  // instead of starting a browser); empty restores xdg-open.
  static void SetOpener(std::function<bool(const std::string&)> opener);
  // Sets how the desktop copies a text to the clipboard (the window back end's);
  // empty: no clipboard, sharing does nothing.
  static void SetClipboard(std::function<bool(const std::string&)> copy);
  static bool SafeAddress(const std::string& url);
};

}  // namespace fl
