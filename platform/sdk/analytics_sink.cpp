#include "platform/sdk/analytics_sink.h"

#include <fstream>

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "platform/app/wall_clock.h"

namespace engine {

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path file, const WallClock& clock)
    : file_(std::move(file)), clock_(clock) {}

void JsonLinesAnalytics::Event(const std::string& name, const AnalyticsData& data) {
  nlohmann::json values = nlohmann::json::object();
  // The key by its own reference: clang before 16 cannot capture a structured binding.
  for (const auto& [key, value] : data)
    std::visit([&values, &field = key](const auto& v) { values[field] = v; }, value);
  const nlohmann::json line = {{"time", clock_.UnixSeconds()}, {"event", name}, {"data", values}};
  // Texts that are not UTF-8 are written with replacement characters rather than lost.
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  std::ofstream out(file_, std::ios::binary | std::ios::app);
  out << text << '\n';
  out.flush();
  if (!out && !warned_) {
    warned_ = true;
    spdlog::warn("analytics: cannot write {}; events are not kept", file_.string());
  }
}

}  // namespace engine
