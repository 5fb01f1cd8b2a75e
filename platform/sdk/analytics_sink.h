#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class WallClock;

// One value of an analytics event: a number or a text.
using AnalyticsValue = std::variant<std::int64_t, std::string>;
// The values of an event, by name.
using AnalyticsData = std::map<std::string, AnalyticsValue>;

// Where the game's analytics events go. The game relies on nothing coming back.
class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;
  // Records one custom event.
  virtual void Event(const std::string& name, const AnalyticsData& data) = 0;
};

// Appends every event to a file as one JSON line, {"time": unix seconds, "event": name,
// "data": {...}}, so a developer or a test can read them back. A file that cannot be written
// is logged once; the game goes on.
class JsonLinesAnalytics final : public AnalyticsSink {
 public:
  // `clock` stamps the events and must outlive the sink.
  JsonLinesAnalytics(std::filesystem::path file, const WallClock& clock);
  void Event(const std::string& name, const AnalyticsData& data) override;
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
  const WallClock& clock_;
  bool warned_ = false;
};

// Keeps the events in memory (tests).
class RecordingAnalytics final : public AnalyticsSink {
 public:
  void Event(const std::string& name, const AnalyticsData& data) override { events.emplace_back(name, data); }
  std::vector<std::pair<std::string, AnalyticsData>> events;
};

}  // namespace engine
