// The game stage: whether a level runs (Play) or stands frozen (Wait), and the
// field type that holds it, which reports every change on the trace channel.
#pragma once

#include <cstdint>

namespace fl {

enum class GameStage : int32_t { Pause = 0, Play = 1, End = 2, Wait = 3 };

const char* GameStageName(GameStage stage);  // "Pause", "Play", "End", "Wait"

// Reads and assigns like a plain GameStage; a change of value writes a "stage"
// trace record (from, to) so traces and tests see every switch, whoever makes it,
// and the device's screen is kept awake exactly while the stage is Play.
class GameStageField {
 public:
  GameStageField() = default;
  GameStageField(GameStage s) : value_(s) {}  // NOLINT: reads like the enum it holds
  GameStageField& operator=(GameStage s);
  operator GameStage() const { return value_; }  // NOLINT
  GameStage value() const { return value_; }

 private:
  GameStage value_ = GameStage::Pause;  // the value before the first assignment
};

}  // namespace fl
