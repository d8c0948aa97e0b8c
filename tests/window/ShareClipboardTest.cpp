// Sharing on the desktop: with the window back end open the address goes to the
// clipboard (SDL's, here on the offscreen video driver); without it, nowhere.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/sdk/AppBridge.h"
#include "platform/storage/DataFolder.h"
#include "platform/window/WindowBackend.h"

namespace fl {
namespace {

TEST(ShareClipboard, TheWindowCopiesTheSharedAddressAndWithoutItNothingIsShared) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("ALSOFT_DRIVERS", "null", 1);
  Log::SetStderr(false);
  TempDataFolder folder;
  MemorySink sink;
  ScopedSink scoped(sink);
  const std::string address = "https://play.google.com/store/apps/details?id=com.fistline.game";
  {
    Engine engine({1, false, true});
    WindowBackend backend(engine);
    WindowOptions options;
    options.pace = false;
    ASSERT_TRUE(backend.Open(options));
    AppBridge::ShareText(address);
    char* copied = SDL_GetClipboardText();
    EXPECT_EQ(std::string(copied ? copied : ""), address);
    SDL_free(copied);
  }
  AppBridge::ShareText(address);  // the window closed: no clipboard left to use
  const auto shares = sink.RecordsOf("share");
  ASSERT_EQ(shares.size(), 2u);
  EXPECT_EQ(shares[0].fields["how"], "clipboard");
  EXPECT_EQ(shares[0].fields["text"], address);
  EXPECT_EQ(shares[1].fields["how"], "none");
  Log::SetStderr(true);
}

}  // namespace
}  // namespace fl
