// The phone's application bridge in its desktop form: opening an address runs
// `xdg-open` with the address as its one argument (no shell in between), the
// platform is not Android so sharing does nothing, and the running application's
// package identifier and the store's host are settings (ads.json, --ads).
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
  // Shares a text through the phone's share sheet: nothing on this platform.
  static void ShareText(const std::string& text);

  static const std::string& applicationIdentifier();
  static const std::string& storeHost();
  // Takes the store host and application identifier from the settings.
  static void Configure(const AdSettings& settings);

  // Replaces what opens an address (tests and the headless programs record it
  // instead of starting a browser); empty restores xdg-open.
  static void SetOpener(std::function<bool(const std::string&)> opener);
  static bool SafeAddress(const std::string& url);
};

}  // namespace fl
