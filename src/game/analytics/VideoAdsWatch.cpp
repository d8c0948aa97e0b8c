// "video_ads_watch": its defaults and typed setter.
#include "game/analytics/VideoAdsWatch.h"

namespace fl {

// Resets the watch event to placeholders or overwrites the four fields of its current record.
void VideoAdsWatch::InitDefault() {
  using P = VideoAdsWatchParameters;
  CustomParameters(
      AnalyticsParams{{P::ad_type, "init"}, {P::placement, "init"}, {P::result, "init"}, {P::connection, false}});
}

// The result is plain text here, so a caller holding a ResultVideoAdsWatch converts it with
// ToString first.
void VideoAdsWatch::SetEvent(const std::string& ad_type, const std::string& placement, const std::string& result,
                    bool connection) {
  using P = VideoAdsWatchParameters;
  SetEvent(P::ad_type, ad_type);
  SetEvent(P::placement, placement);
  SetEvent(P::result, result);
  SetEvent(P::connection, connection);
}

}  // namespace fl
