// Reachability from the route table, the local date, and vibration.
#include "platform/sdk/Device.h"

#include <ctime>
#include <sstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"

namespace fl {

namespace {
// Shared by the static methods of Device. An empty optional means the real system is asked; a set
// one is returned as it is.
struct DeviceState {
  std::optional<NetworkReachability> reachability;
  std::optional<LocalDate> date;
  LogVibrator logVibrator;
  Vibrator* vibrator = nullptr;
  bool screenAwake = false;
};
// Built on the first call, so it is ready even for a caller that runs during static
// initialisation.
DeviceState& State() {
  static DeviceState state;
  return state;
}
}  // namespace

void LogVibrator::Vibrate(int milliseconds) {
  Debug::Log(milliseconds == Device::fullVibration ? std::string("vibrate")
                                                   : "vibrate " + std::to_string(milliseconds) + " ms");
}

bool Device::HasDefaultRoute(std::string_view routeTable) {
  constexpr unsigned long routeUp = 0x1;  // RTF_UP
  std::istringstream in{std::string(routeTable)};
  std::string line;
  std::getline(in, line);  // the header: Iface Destination Gateway Flags ...
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string iface, destination, gateway, flags;
    // A blank or short line fails the extraction and is passed over; later lines still count.
    if (!(fields >> iface >> destination >> gateway >> flags)) continue;
    if (destination != "00000000") continue;
    try {
      // The flags are hexadecimal text: "0003" gives 3, and 3 & 1 is nonzero, so the route is up;
      // "0002" gives 0 and the search goes on.
      if (std::stoul(flags, nullptr, 16) & routeUp) return true;
    } catch (const std::exception&) {
      continue;  // a garbled flags field is not a route
    }
  }
  return false;
}

NetworkReachability Device::internetReachability() {
  if (State().reachability) return *State().reachability;
  std::optional<std::string> table = AtomicFile::Read("/proc/net/route");
  // A table that could not be read counts as no route. The carrier value can come only from the
  // override.
  if (table && HasDefaultRoute(*table)) return NetworkReachability::ReachableViaLocalAreaNetwork;
  return NetworkReachability::NotReachable;
}

void Device::SetReachabilityOverride(std::optional<NetworkReachability> value) { State().reachability = value; }

LocalDate Device::Today() {
  if (State().date) return *State().date;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 become 2024 and 1.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void Device::SetDateOverride(std::optional<LocalDate> value) { State().date = value; }

void Device::Vibrate(int milliseconds) {
  auto& st = State();
  (st.vibrator ? *st.vibrator : static_cast<Vibrator&>(st.logVibrator)).Vibrate(milliseconds);
}

// Only the pointer is kept, so pass null before the installed vibrator is destroyed.
void Device::SetVibrator(Vibrator* vibrator) { State().vibrator = vibrator; }

void Device::KeepScreenAwake(bool awake) { State().screenAwake = awake; }
bool Device::screenKeptAwake() { return State().screenAwake; }

}  // namespace fl
