// Reachability from the route table, the date and vibration.
#include <gtest/gtest.h>

#include <ctime>
#include <vector>

#include "platform/core/Log.h"
#include "platform/sdk/Device.h"

using namespace fl;

// Each case puts a header line before its body, in the layout of Linux's /proc/net/route. A
// default route has an all-zero destination and mask, and the lowest bit of the hexadecimal flags
// says it is up: 0003 has that bit, 0002 does not.
TEST(Device, ADefaultRouteThatIsUpMeansReachable) {
  const std::string header = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
  struct Case {
    const char* what;
    std::string body;
    bool reachable;
  } cases[] = {
      {"no routes", "", false},
      {"default route up", "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n", true},
      {"default route down", "eth0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n", false},
      {"only a local network", "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n", false},
      {"default after a local one",
       "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n"
       "wlan0\t00000000\t0101A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n",
       true},
      {"garbled flags", "eth0\t00000000\t010200C0\tzz\t0\n", false},
  };
  for (const auto& c : cases) EXPECT_EQ(Device::HasDefaultRoute(header + c.body), c.reachable) << c.what;
  // The header alone never counts, even if it looked like a route.
  EXPECT_FALSE(Device::HasDefaultRoute("eth0\t00000000\t010200C0\t0003\n"));
}

// Overrides are state shared by the whole process, so each one is cleared with nullopt before the
// test ends; otherwise later tests would see it.
TEST(Device, OverridesWinAndClear) {
  Device::SetReachabilityOverride(NetworkReachability::NotReachable);
  EXPECT_EQ(Device::internetReachability(), NetworkReachability::NotReachable);
  Device::SetReachabilityOverride(NetworkReachability::ReachableViaCarrierDataNetwork);
  EXPECT_EQ(Device::internetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
  Device::SetReachabilityOverride(std::nullopt);

  Device::SetDateOverride(LocalDate{2024, 2, 29});
  EXPECT_EQ(Device::Today(), (LocalDate{2024, 2, 29}));
  Device::SetDateOverride(std::nullopt);
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  LocalDate today = Device::Today();
  // The C library counts years from 1900 and months from 0, so February 2024 is stored as 124 and
  // 1.
  EXPECT_EQ(today.year, local.tm_year + 1900);
  EXPECT_EQ(today.month, local.tm_mon + 1);
}

TEST(Device, VibrationLogsUnlessAVibratorIsInstalled) {
  MemorySink log;
  ScopedSink scoped(log);
  Handheld::Vibrate();
  EXPECT_EQ(log.Count("vibrate"), 1);
  Handheld::Vibrate(40);
  EXPECT_EQ(log.Count("vibrate 40 ms"), 1) << "a short buzz names its length";

  struct Counting : Vibrator {
    std::vector<int> calls;
    void Vibrate(int milliseconds) override { calls.push_back(milliseconds); }
  } counting;
  // Device calls through this pointer to a local object, so it is reset to null before the object
  // goes out of scope.
  Device::SetVibrator(&counting);
  Handheld::Vibrate();
  Handheld::Vibrate(40);
  Device::SetVibrator(nullptr);
  // A call without a length reaches the vibrator as 300 ms, while 40 passes through unchanged.
  EXPECT_EQ(counting.calls, (std::vector<int>{300, 40}));
  // Still the one line from the first call: an installed vibrator replaces logging, and "vibrate
  // 40 ms" does not count as "vibrate".
  EXPECT_EQ(log.Count("vibrate"), 1);
}
