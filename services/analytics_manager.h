#pragma once

#include <cstdint>
#include <string>

namespace engine {
class AnalyticsSink;
}

// The rating window's reports to the analytics service; a missing sink drops them.
class AnalyticsManager {
 public:
  // "rate_app" with the stars chosen.
  static void ReportRateApp(engine::AnalyticsSink* sink, std::int32_t stars);
  // "rate_type" with "Rate later", "Rated and close" or "Rated and open Google Play".
  static void ReportRateType(engine::AnalyticsSink* sink, const std::string& type);
};
