/*
 * Sends the rating window's two events, each with a single parameter that has the same name as the
 * event.
 */
#include "services/analytics_manager.h"

#include "platform/sdk/analytics_sink.h"

void AnalyticsManager::ReportRateApp(engine::AnalyticsSink* sink, std::int32_t stars) {
  if (sink) sink->Event("rate_app", {{"rate_app", std::int64_t{stars}}});
}

void AnalyticsManager::ReportRateType(engine::AnalyticsSink* sink, const std::string& type) {
  if (sink) sink->Event("rate_type", {{"rate_type", type}});
}
