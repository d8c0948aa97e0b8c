// The device: network reachability, the local date, vibration and keeping the
// screen awake. Each can be overridden or read back so tests and the simulator drive it.
#pragma once

#include <optional>
#include <string_view>

namespace fl {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

struct LocalDate {
  int year = 1970;
  int month = 1;  // 1-12
  int day = 1;    // 1-31
  bool operator==(const LocalDate&) const = default;
};

// Vibrates the device for a number of milliseconds; the window back end may
// install a gamepad rumble.
class Vibrator {
 public:
  virtual ~Vibrator() = default;
  virtual void Vibrate(int milliseconds) = 0;
};

// The default: a log line, "vibrate" for the full buzz and "vibrate N ms" for
// any other length.
class LogVibrator : public Vibrator {
 public:
  void Vibrate(int milliseconds) override;
};

class Device {
 public:
  // A desktop is on a local network when a default route is up; the override wins.
  static NetworkReachability internetReachability();
  static void SetReachabilityOverride(std::optional<NetworkReachability> value);
  // True when the route table (the text of /proc/net/route) has a line with
  // destination 00000000 and the up flag set.
  static bool HasDefaultRoute(std::string_view routeTable);

  // The local calendar date now; the override wins.
  static LocalDate Today();
  static void SetDateOverride(std::optional<LocalDate> value);

  // The phone's own buzz: 300 ms (what a death feels like).
  static constexpr int fullVibration = 300;
  static void Vibrate(int milliseconds = fullVibration);
  // Installs the vibrator (null restores the log line); the caller keeps ownership.
  static void SetVibrator(Vibrator* vibrator);

  // Whether the screen should stay lit and unlocked: while a level is played nobody
  // touches the screen for seconds on end. The browser page holds a wake lock while
  // it is so; a desktop's screen saver is left alone. Off at start.
  static void KeepScreenAwake(bool awake);
  static bool screenKeptAwake();
};

// The name game code uses.
struct Handheld {
  static void Vibrate(int milliseconds = Device::fullVibration) { Device::Vibrate(milliseconds); }
};

}  // namespace fl
