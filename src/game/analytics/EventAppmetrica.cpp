// Outcome names of a watched advertisement.
#include "game/analytics/EventAppmetrica.h"

namespace fl {

const char* ToString(ResultVideoAdsWatch result) {
  switch (result) {
    case ResultVideoAdsWatch::watched: return "watched";
    case ResultVideoAdsWatch::clicked: return "clicked";
    case ResultVideoAdsWatch::canceled: return "canceled";
  }
  return "watched";
}

}  // namespace fl
