// "video_ads_available": its defaults and typed setter.
#include "game/analytics/VideoAdsAvailable.h"

namespace fl {

// Gives the availability event a record of placeholders, then lets the typed setter overwrite its
// four fields.
void VideoAdsAvailable::InitDefault() {
  using P = VideoAdsAvailableParameters;
  CustomParameters(
      AnalyticsParams{{P::ad_type, "init"}, {P::placement, "init"}, {P::result, "init"}, {P::connection, false}});
}

// Needs a current record, from InitDefault or CustomParameters; without one each write is dropped
// with a warning.
void VideoAdsAvailable::SetEvent(const std::string& ad_type, const std::string& placement, const std::string& result,
                    bool connection) {
  using P = VideoAdsAvailableParameters;
  SetEvent(P::ad_type, ad_type);
  SetEvent(P::placement, placement);
  SetEvent(P::result, result);
  SetEvent(P::connection, connection);
}

}  // namespace fl
