// The analytics sender: the one instance, the SDK calls, the advertisement events.
#include "game/analytics/SendEventManager.h"

#include "game/ManagerInstance.h"
#include "game/analytics/VideoAdsAvailable.h"
#include "game/analytics/VideoAdsStarted.h"
#include "game/analytics/VideoAdsWatch.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/sdk/Device.h"

namespace fl {

// Reports event records to the analytics SDK and builds the advertisement events on the way. Each
// advertisement method makes a fresh dictionary the current record of its event class, then hands
// that record to the pointer overload of SendEvent, which stops a null before the reference
// overload reports it. These events are only reported; SendEventBuffer also has the SDK send its
// buffer.
void SendEventManager::Awake() {
  // The first sender stays for the whole run; a later copy removes itself.
  if (ins && ins != this) {
    // Returning right after this keeps the copy from reaching RegisterInstance.
    gameObject->scene().Destroy(gameObject);
    return;
  }
  RegisterInstance(ins, this);
}

void SendEventManager::OnDestroy() { UnregisterInstance(ins, this); }

void SendEventManager::SendEvent(const EventAppmetrica& eventAppmetrica) {
  AnalyticsSdk* sdk = AnalyticsSdk::Current();
  if (!sdk) {
    Debug::LogWarning("SendEventManager: no analytics SDK for \"" + eventAppmetrica.nameEvent + "\"");
    return;
  }
  // A record without a dictionary is still reported, with this empty one, which is built once and
  // shared by later calls.
  static const AnalyticsParams none;
  sdk->ReportEvent(eventAppmetrica.nameEvent, eventAppmetrica.parameters ? *eventAppmetrica.parameters : none);
}

void SendEventManager::SendEventBuffer(const EventAppmetrica& eventAppmetrica) {
  SendEvent(eventAppmetrica);
  // The SDK is looked up again because SendEvent does not tell whether it found one; if it did
  // not, the warning is already logged there.
  if (AnalyticsSdk* sdk = AnalyticsSdk::Current()) sdk->SendEventsBuffer();
}

void SendEventManager::SendEvent(const std::shared_ptr<EventAppmetrica>& eventAppmetrica) {
  if (!eventAppmetrica) {
    Debug::LogWarning("SendEventManager: no event record to send");
    return;
  }
  SendEvent(*eventAppmetrica);
}

// The null check has to come before the dereference, since the other overload takes a reference.
void SendEventManager::SendEventBuffer(const std::shared_ptr<EventAppmetrica>& eventAppmetrica) {
  if (!eventAppmetrica) {
    Debug::LogWarning("SendEventManager: no event record to send");
    return;
  }
  SendEventBuffer(*eventAppmetrica);
}

// Any state but NotReachable counts as connected, as read when the event is built, not when the
// SDK sends it.
bool SendEventManager::Connection() {
  return Device::internetReachability() != NetworkReachability::NotReachable;
}

// The caller supplies the outcome here, while the rewarded counterpart asks the
// rewardVideoAvailable hook.
void SendEventManager::SendVideoAvailableInter(const std::string& placement, bool success) {
  using P = VideoAdsAvailableParameters;
  VideoAdsAvailable::CustomParameters(AnalyticsParams{{P::ad_type, "interstitial"},
                                                      {P::placement, placement},
                                                      {P::result, success ? "success" : "not_available"},
                                                      {P::connection, Connection()}});
  SendEvent(VideoAdsAvailable::GetEventAppmetrica());
}

void SendEventManager::SendVideoAvailableReward(const std::string& placement) {
  using P = VideoAdsAvailableParameters;
  // The hook is tested before the call because calling an empty std::function throws; unset, the
  // event says "not_available".
  bool loaded = rewardVideoAvailable && rewardVideoAvailable();
  VideoAdsAvailable::CustomParameters(AnalyticsParams{{P::ad_type, "rewarded"},
                                                      {P::placement, placement},
                                                      {P::result, loaded ? "success" : "not_available"},
                                                      {P::connection, Connection()}});
  SendEvent(VideoAdsAvailable::GetEventAppmetrica());
}

// The result is fixed to "start"; how the advertisement ended is reported separately by
// SendVideoAdsWatch.
void SendEventManager::SendAdsStarted(const std::string& ad_type, const std::string& placement) {
  using P = VideoAdsStartedParameters;
  VideoAdsStarted::CustomParameters(AnalyticsParams{
      {P::ad_type, ad_type}, {P::placement, placement}, {P::result, "start"}, {P::connection, Connection()}});
  SendEvent(VideoAdsStarted::GetEventAppmetrica());
}

void SendEventManager::SendVideoAdsWatch(const std::string& ad_type, const std::string& placement,
                                         ResultVideoAdsWatch result) {
  using P = VideoAdsWatchParameters;
  // The outcome goes out as text, not as its number: canceled is sent as "canceled", not 2.
  VideoAdsWatch::CustomParameters(AnalyticsParams{{P::ad_type, ad_type},
                                                  {P::placement, placement},
                                                  {P::result, ToString(result)},
                                                  {P::connection, Connection()}});
  SendEvent(VideoAdsWatch::GetEventAppmetrica());
}

}  // namespace fl
