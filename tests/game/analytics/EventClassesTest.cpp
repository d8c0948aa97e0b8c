// The five event classes: their names, defaults, typed setters and records.
#include <gtest/gtest.h>

#include "game/analytics/LevelEvents.h"
#include "game/analytics/LevelFinish.h"
#include "game/analytics/LevelStart.h"
#include "game/analytics/VideoAdsAvailable.h"
#include "game/analytics/VideoAdsStarted.h"
#include "game/analytics/VideoAdsWatch.h"
#include "platform/core/Log.h"

using namespace fl;

namespace {

// One row for each event class. The classes are used through static functions, so plain function
// pointers can stand for them and one loop can test them all.
struct ClassCase {
  const char* name;
  void (*initDefault)();
  std::shared_ptr<EventAppmetrica> (*get)();
  const char* expectedName;
  const char* expectedDefaults;  // the typed form, in order
};

// Left without its closing brace on purpose: level_start just adds the brace, while level_finish
// appends four more parameters first. Comparing the dumped text checks the order of the parameters
// as well as their values.
const char* const levelDefaults =
    R"({"level_number":{"int":-1},"level_name":{"string":"init"},"level_count":{"int":-1},)"
    R"("level_diff":{"string":"init"},"level_loop":{"int":-1},"level_random":{"bool":false},)"
    R"("level_type":{"string":"init"},"game_mode":{"string":"init"})";
const std::string finishDefaults = std::string(levelDefaults) +
                                   R"(,"result":{"string":"init"},"time":{"int":-1},"progress":{"int":-1},)"
                                   R"("continue":{"int":-1}})";
const char* const adDefaults =
    R"({"ad_type":{"string":"init"},"placement":{"string":"init"},"result":{"string":"init"},)"
    R"("connection":{"bool":false}})";

}  // namespace

TEST(EventClasses, EachResetsToItsFullParameterSetInOrder) {
  // Kept in a named variable because the table stores its c_str() pointer, which has to stay valid
  // through the loop.
  const std::string startDefaults = std::string(levelDefaults) + "}";
  const ClassCase cases[] = {
      {"LevelStart", LevelStart::InitDefault, LevelStart::GetEventAppmetrica, "level_start", startDefaults.c_str()},
      {"LevelFinish", LevelFinish::InitDefault, LevelFinish::GetEventAppmetrica, "level_finish",
       finishDefaults.c_str()},
      {"VideoAdsAvailable", VideoAdsAvailable::InitDefault, VideoAdsAvailable::GetEventAppmetrica,
       "video_ads_available", adDefaults},
      {"VideoAdsStarted", VideoAdsStarted::InitDefault, VideoAdsStarted::GetEventAppmetrica, "video_ads_started",
       adDefaults},
      {"VideoAdsWatch", VideoAdsWatch::InitDefault, VideoAdsWatch::GetEventAppmetrica, "video_ads_watch",
       adDefaults},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The records are static and keep what an earlier test left in them, so each row resets its
    // class before reading.
    c.initDefault();
    auto record = c.get();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->nameEvent, c.expectedName);
    EXPECT_EQ(record->parameters->ToJson().dump(), c.expectedDefaults);
  }
}

TEST(EventClasses, TypedSettersWriteEveryParameterWithItsKind) {
  LevelFinish::InitDefault();
  // The arguments follow the order of the parameters in the record. After InitDefault all twelve
  // exist, so the setter overwrites them in place and the order stays.
  LevelFinish::SetEvent(7, "level_7", 3, "hard", 2, true, "normal", "Normal", "win", 41, 100, 1);
  EXPECT_EQ(LevelFinish::GetEventAppmetrica()->parameters->ToJson().dump(),
            R"({"level_number":{"int":7},"level_name":{"string":"level_7"},"level_count":{"int":3},)"
            R"("level_diff":{"string":"hard"},"level_loop":{"int":2},"level_random":{"bool":true},)"
            R"("level_type":{"string":"normal"},"game_mode":{"string":"Normal"},"result":{"string":"win"},)"
            R"("time":{"int":41},"progress":{"int":100},"continue":{"int":1}})");

  // On a record without them, the setter inserts at the end.
  LevelStart::CustomParameters(AnalyticsParams{{"extra", 1.5f}});
  LevelStart::SetEvent(4, "level_4", 1, "easy", 0, false, "boss", "Boss");
  auto p = LevelStart::GetEventAppmetrica()->parameters;
  // The one custom parameter plus the eight that the setter adds.
  EXPECT_EQ(p->size(), 9);
  EXPECT_EQ(p->entries().front().first, "extra");
  EXPECT_EQ(*p->Find("game_mode"), AnalyticsValue("Boss"));

  VideoAdsWatch::InitDefault();
  VideoAdsWatch::SetEvent("rewarded", "revive", "watched", true);
  // The value changes from a string to an int, yet the parameter keeps its second place.
  VideoAdsWatch::SetEvent("placement", int32_t(3));  // one parameter, any kind, overwritten in place
  EXPECT_EQ(VideoAdsWatch::GetEventAppmetrica()->parameters->ToJson().dump(),
            R"({"ad_type":{"string":"rewarded"},"placement":{"int":3},"result":{"string":"watched"},)"
            R"("connection":{"bool":true}})");
}

TEST(EventClasses, ARecordKeepsTheCallersDictionaryAndEachClassItsOwnRecord) {
  auto dict = std::make_shared<AnalyticsParams>(AnalyticsParams{{"a", int32_t(1)}});
  VideoAdsStarted::CustomParameters(dict);
  // Changed after it was handed over. The record shows the change because it shares this
  // dictionary and did not copy it, as the pointer comparison below confirms.
  dict->Set("b", true);
  EXPECT_EQ(VideoAdsStarted::GetEventAppmetrica()->parameters, dict);
  EXPECT_EQ(VideoAdsStarted::eventAppmetrica->parameters->size(), 2);

  // Replacing the record of one class must leave the name and record of another alone.
  VideoAdsAvailable::CustomParameters(AnalyticsParams{});
  EXPECT_EQ(VideoAdsStarted::GetEventAppmetrica()->nameEvent, "video_ads_started");
  EXPECT_EQ(VideoAdsAvailable::GetEventAppmetrica()->nameEvent, "video_ads_available");
}

TEST(EventClasses, SettingIntoAnEmptyRecordDoesNothingButLog) {
  MemorySink log;
  ScopedSink scoped(log);
  // Leaves the class with no record at all, which is different from a record with no parameters:
  // there the setter inserts, as tested above.
  VideoAdsWatch::eventAppmetrica.reset();
  VideoAdsWatch::SetEvent("rewarded", "revive", "watched", true);
  EXPECT_FALSE(VideoAdsWatch::GetEventAppmetrica());
  // Four values were set, and each leaves one line. The setter does not create a record to hold
  // them.
  EXPECT_EQ(log.lines.size(), 4u);
}

TEST(EventClasses, LevelEventsCarryOnlyTheirParametersInOrder) {
  // The level name is derived from the number, so 10 gives "level_10". The time is sent as a float
  // here, unlike the int of the full setter, and 33.25 and 0.5 are exact in binary, so their text
  // is exact too.
  struct Case {
    const char* what;
    std::shared_ptr<EventAppmetrica> record;
    const char* name;
    const char* params;
  } cases[] = {
      {"start", LevelEvents::Start("Boss", 10), "level_start",
       R"({"game_mode":{"string":"Boss"},"level_number":{"int":10},"level_name":{"string":"level_10"}})"},
      {"win", LevelEvents::Finish("Normal", 7, "win", 33.25f), "level_finish",
       R"({"game_mode":{"string":"Normal"},"level_number":{"int":7},"level_name":{"string":"level_7"},)"
       R"("result":{"string":"win"},"time":{"float":33.25}})"},
      {"lose", LevelEvents::Finish("Normal", 12, "lose", 0.5f), "level_finish",
       R"({"game_mode":{"string":"Normal"},"level_number":{"int":12},"level_name":{"string":"level_12"},)"
       R"("result":{"string":"lose"},"time":{"float":0.5}})"},
  };
  // All three records were built before this loop. The win record still holds its own values after
  // the lose record was made, so each Finish call makes a new record and does not reuse the last
  // one.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.record->nameEvent, c.name);
    EXPECT_EQ(c.record->parameters->ToJson().dump(), c.params);
  }
  EXPECT_EQ(LevelFinish::GetEventAppmetrica(), cases[2].record);  // the class holds the last one built
}

TEST(EventClasses, WatchResultsAreSentByName) {
  // These strings go out as the result parameter of the watch event, so a changed spelling changes
  // the reported data.
  EXPECT_STREQ(ToString(ResultVideoAdsWatch::watched), "watched");
  EXPECT_STREQ(ToString(ResultVideoAdsWatch::clicked), "clicked");
  EXPECT_STREQ(ToString(ResultVideoAdsWatch::canceled), "canceled");
}
