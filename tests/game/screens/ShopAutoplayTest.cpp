// The autoplay bot's visits to the hand shop: with the money for a draw it leaves
// the level by the in-play home button, buys while the balance pays, wears the last
// hand won and plays the same level again; a bot told not to shop never goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/Game.h"
#include "content/autoplay/Autoplay.h"
#include "game/flow/GameController.h"
#include "game/flow/GameManager.h"
#include "game/level/CreateaMaps.h"
#include "game/player/Hand.h"
#include "game/screens/PopupShop.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"

namespace fl {
namespace {

// The buttons the bot pressed, in order.
class PressSink : public LogSink {
 public:
  void Line(LogLevel, const std::string&) override {}
  void Record(const std::string& kind, const nlohmann::json& fields) override {
    if (kind == "autoplay" && fields.value("target", std::string()) == "button")
      presses.push_back(fields.value("name", std::string()));
  }
  std::vector<std::string> presses;
};

struct Visit {
  std::vector<std::string> presses;
  std::vector<int> owned;  // the money hands owned at the end, by position
  int worn = -1;
  float balance = 0;
  int levelAtGift = 0, levelAtEnd = 0;
  bool playing = false;
};

// Level 2 from a fresh folder: the bot presses Play with nothing to spend; once
// the level is under way the balance is set to `gift`, and the run goes on.
Visit PlayWithGift(float gift, bool shops) {
  TempDataFolder folder;
  PlayerPrefs::Reload();
  PlayerPrefs::SetInt("level", 2);
  PressSink sink;
  ScopedSink scope(sink);
  Engine engine(EngineOptions{4242u, true, true});
  CreateGame(engine.scene);
  Autoplay* bot = AddAutoplay(engine.scene, 4242u);
  bot->shops = shops;
  GameController* gc = GameController::ins;
  Visit v;
  long giftAt = -1;
  size_t pressesAtGift = 0;
  for (long f = 0; f < 60 * 40; ++f) {
    engine.Frame(1.0f / 60.0f);
    if (giftAt < 0 && gc->gs == GameStage::Play) {
      giftAt = f;
      gc->UpdateMoney(gift);
      v.levelAtGift = CreateaMaps::ins->level;
      pressesAtGift = sink.presses.size();
    }
    // Back in play after the visit (or 3 s of play without one): the run has shown it.
    const bool visited =
        giftAt >= 0 && std::find(sink.presses.begin() + static_cast<long>(pressesAtGift), sink.presses.end(), "Play") !=
                           sink.presses.end();
    if (giftAt >= 0 && gc->gs == GameStage::Play && (visited || f - giftAt > 180)) break;
  }
  v.presses.assign(sink.presses.begin() + static_cast<long>(pressesAtGift), sink.presses.end());
  for (size_t i = 0; i < GameManager::ins->listHandNormal.size(); ++i)
    if (GameManager::ins->listHandNormal[i]->unlock) v.owned.push_back(static_cast<int>(i));
  v.worn = PlayerPrefs::GetInt("idhandselected", 0);
  v.balance = gc->totalMoneyAnim;
  v.levelAtEnd = CreateaMaps::ins->level;
  v.playing = gc->gs == GameStage::Play;
  return v;
}

TEST(ShopAutoplay, BuysWhileTheBalancePaysWearsTheLastHandWonAndPlaysOn) {
  Log::SetStderr(false);
  // 1000 pays the first draw (300) and the second (500), not the third (700).
  const Visit v = PlayWithGift(1000, true);
  Log::SetStderr(true);
  ASSERT_EQ(v.owned.size(), 3u);  // the hand owned from the start and the two won
  EXPECT_EQ(v.owned[0], 0);
  EXPECT_FLOAT_EQ(v.balance, 200);
  // Each hand won is worn at once, so the one worn at the end is the second won.
  const int first = v.worn == v.owned[1] ? v.owned[2] : v.owned[1];
  EXPECT_TRUE(v.worn == v.owned[1] || v.worn == v.owned[2]) << "wears hand " << v.worn;
  const std::vector<std::string> expected = {"btnHome", "Hands",  "btnBuy", "btnClaim", "Item_" + std::to_string(first),
                                             "btnBuy",  "btnClaim", "Item_" + std::to_string(v.worn), "btnBack", "Play"};
  EXPECT_EQ(v.presses, expected);
  EXPECT_TRUE(v.playing);
  EXPECT_EQ(v.levelAtEnd, v.levelAtGift);  // leaving for the shop wins nothing and loses nothing
}

TEST(ShopAutoplay, StaysInTheLevelWhenTheDrawDoesNotPayOrShoppingIsOff) {
  Log::SetStderr(false);
  const Visit poor = PlayWithGift(299, true);
  const Visit off = PlayWithGift(5000, false);
  Log::SetStderr(true);
  for (const Visit* v : {&poor, &off}) {
    EXPECT_EQ(std::count(v->presses.begin(), v->presses.end(), "btnHome"), 0);
    EXPECT_EQ(v->owned, std::vector<int>{0});
    EXPECT_TRUE(v->playing);
  }
}

}  // namespace
}  // namespace fl
