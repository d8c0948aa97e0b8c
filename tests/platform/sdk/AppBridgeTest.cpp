// The app bridge: which addresses it opens, and that xdg-open gets the address as
// its one argument with no shell in between.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/core/Log.h"
#include "platform/sdk/AdSettings.h"
#include "platform/sdk/AppBridge.h"
#include "platform/storage/DataFolder.h"

using namespace fl;

// Exercises AppBridge::OpenURL twice over: first with an injected opener that only records what it
// is given, then with the real launching path and a script found first on PATH. A further test
// feeds parsed settings into Configure and reads them back. The opener, PATH, the configuration
// and stderr logging belong to the whole process, so each test puts back what it changed before it
// ends.
TEST(AppBridge, OnlyPlainHttpAddressesAreOpened) {
  struct Case {
    const char* url;
    bool opened;
  } cases[] = {
      {"https://play.google.com/store/apps/details?id=com.fistline.game", true},
      {"http://example.com/a?b=c&d=e", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"--help", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--new-window", false},
      {"", false},
  };
  Log::SetStderr(false);
  std::vector<std::string> opened;
  // The recorder reports success, so a false result in this table comes from the address check and
  // not from a failed launch.
  AppBridge::SetOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    opened.clear();
    EXPECT_EQ(AppBridge::OpenURL(c.url), c.opened);
    EXPECT_EQ(opened.size(), c.opened ? 1u : 0u);
    if (c.opened) {
      EXPECT_EQ(opened[0], c.url);
    }
  }
  AppBridge::SetOpener(nullptr);
  Log::SetStderr(true);
}

TEST(AppBridge, XdgOpenGetsTheAddressAsItsOneArgument) {
  TempDataFolder folder;
  const auto bin = folder.path() / "bin";
  std::filesystem::create_directories(bin);
  const auto out = folder.path() / "args.txt";
  {
    // A stand-in xdg-open that writes how many arguments it got and each one.
    std::ofstream script(bin / "xdg-open");
    // The script writes to a .tmp name and renames it, so the wait below never finds args.txt half
    // written.
    script << "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > '" << out.string() << ".tmp'\n"
           << "mv '" << out.string() << ".tmp' '" << out.string() << "'\n";
  }
  std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
  const char* oldPath = std::getenv("PATH");
  // getenv returns null when PATH is unset, and setenv may invalidate its pointer, so the value is
  // copied first.
  const std::string saved = oldPath ? oldPath : "";
  setenv("PATH", (bin.string() + ":" + saved).c_str(), 1);

  // Shell syntax in an address stays text: there is no shell to run it.
  const std::string url = "https://example.com/p?id=a;touch${IFS}pwned&x=$(id)|y`z`";
  EXPECT_TRUE(AppBridge::OpenURL(url));
  // OpenURL may return before the script has run; this waits up to 200 times 20 ms, about 4
  // seconds.
  for (int i = 0; i < 200 && !std::filesystem::exists(out); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  setenv("PATH", saved.c_str(), 1);
  std::ifstream in(out);
  std::string count, arg;
  std::getline(in, count);
  std::getline(in, arg);
  EXPECT_EQ(count, "1");
  EXPECT_EQ(arg, url);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "pwned"));
  EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST(AppBridge, TheStoreHostAndApplicationIdentifierAreSettings) {
  AdSettings s;
  EXPECT_TRUE(s.Apply("store=store.example.org,app=org.example.fistline"));
  AppBridge::Configure(s);
  EXPECT_EQ(AppBridge::storeHost(), "store.example.org");
  EXPECT_EQ(AppBridge::applicationIdentifier(), "org.example.fistline");
  Log::SetStderr(false);
  // Both values are malformed, so Apply reports false and the host set earlier stays.
  EXPECT_FALSE(s.Apply("store=evil.com/phish?,app=a b"));
  Log::SetStderr(true);
  EXPECT_EQ(s.storeHost, "store.example.org");
  AppBridge::Configure(AdSettings{});
  EXPECT_NE(AppBridge::platform(), AppBridge::Platform::Android);
}
