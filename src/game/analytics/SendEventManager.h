// The scene's single analytics sender: reports event records to the analytics SDK
// and builds the advertisement events itself. One instance lives for the whole
// run; a second one destroys its own object when it wakes.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/analytics/EventAppmetrica.h"
#include "platform/scene/Component.h"

namespace fl {

class SendEventManager : public Behaviour {
 public:
  static inline SendEventManager* ins = nullptr;
  // Whether a rewarded advertisement is loaded now (the ad manager's
  // IsRewardVideoAvailable); the ad manager sets it when it wakes. Unset reads false.
  static inline std::function<bool()> rewardVideoAvailable;

  void Awake() override;
  void OnDestroy() override;

  void SendEvent(const EventAppmetrica& eventAppmetrica);
  // Reports, then has the SDK send its buffer at once (the level events).
  void SendEventBuffer(const EventAppmetrica& eventAppmetrica);
  void SendEvent(const std::shared_ptr<EventAppmetrica>& eventAppmetrica);
  void SendEventBuffer(const std::shared_ptr<EventAppmetrica>& eventAppmetrica);

  void SendVideoAvailableInter(const std::string& placement, bool success);
  void SendVideoAvailableReward(const std::string& placement);
  void SendAdsStarted(const std::string& ad_type, const std::string& placement);
  void SendVideoAdsWatch(const std::string& ad_type, const std::string& placement, ResultVideoAdsWatch result);

 private:
  static bool Connection();
};

}  // namespace fl
