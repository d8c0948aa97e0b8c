// "video_ads_started": its defaults and typed setter.
#include "game/analytics/VideoAdsStarted.h"

namespace fl {

// Resets the started event to placeholders or overwrites its current record; SendAdsStarted uses
// neither and builds the whole dictionary itself.
void VideoAdsStarted::InitDefault() {
  using P = VideoAdsStartedParameters;
  CustomParameters(
      AnalyticsParams{{P::ad_type, "init"}, {P::placement, "init"}, {P::result, "init"}, {P::connection, false}});
}

// The writes go to the shared current record, so a pointer fetched earlier shows them.
void VideoAdsStarted::SetEvent(const std::string& ad_type, const std::string& placement, const std::string& result,
                    bool connection) {
  using P = VideoAdsStartedParameters;
  SetEvent(P::ad_type, ad_type);
  SetEvent(P::placement, placement);
  SetEvent(P::result, result);
  SetEvent(P::connection, connection);
}

}  // namespace fl
