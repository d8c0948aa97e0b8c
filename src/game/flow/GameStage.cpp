// Stage names and the traced stage field.
#include "game/flow/GameStage.h"

#include "platform/core/Log.h"
#include "platform/sdk/Device.h"

namespace fl {

// Names the stages for the trace and lets a stage field report a change before storing it, so the
// record still holds the old value as "from".
const char* GameStageName(GameStage stage) {
  switch (stage) {
    case GameStage::Pause: return "Pause";
    case GameStage::Play: return "Play";
    case GameStage::End: return "End";
    case GameStage::Wait: return "Wait";
  }
  return "Pause";
}

GameStageField& GameStageField::operator=(GameStage s) {
  if (s != value_ && Log::Tracing()) Log::Trace("stage", {{"from", GameStageName(value_)}, {"to", GameStageName(s)}});
  value_ = s;
  // The phone's screen stays lit while a level runs, and may sleep on every screen between.
  Device::KeepScreenAwake(s == GameStage::Play);
  return *this;
}

}  // namespace fl
