/*
 * Measures the time between two sessions: quitting packs the current UTC ticks into one number and
 * stores it as text, and TrackDate reads that text back and subtracts it from now. TrackDate is
 * not run by the life-cycle methods here; Methods registers it by name. The arithmetic stays in
 * UTC ticks, and the local offset is added only to logged text.
 */
#include "persistence/data_master.h"

#include <spdlog/spdlog.h>

#include "core/currency.h"
#include "persistence/packed_date.h"
#include "platform/engine/scene.h"
#include "platform/store/key_value_store.h"

DataMaster* DataMaster::Instance = nullptr;

namespace {
constexpr const char* kQuitKey = "sysString";
}

DataMaster::~DataMaster() {
  if (Instance == this) Instance = nullptr;
}

void DataMaster::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void DataMaster::Awake() { Instance = this; }

std::int64_t DataMaster::NowTicks() const {
  const engine::WallClock* clock = services().wallClock;
  return persistence::TicksFromUnix(clock ? clock->UnixSeconds() : 0);
}

std::int64_t DataMaster::LocalOffset() const {
  const engine::WallClock* clock = services().wallClock;
  if (!clock) return 0;
  const engine::LocalDateTime local = clock->LocalNow();
  // The local date and time are counted as if they were UTC, so subtracting the real Unix time
  // leaves the offset: local 07:00 while UTC is 00:00 of the same day gives 25200.
  const std::int64_t localSeconds = engine::DaysFromCivil(local.year, local.month, local.day) * 86400 +
                                    local.hour * 3600 + local.minute * 60 + local.second;
  return localSeconds - clock->UnixSeconds();
}

void DataMaster::OnApplicationQuit() {
  // Without a clock NowTicks() would answer 1970-01-01, so the last stored quit time is kept
  // instead.
  if (!services().wallClock) return;
  const std::int64_t now = NowTicks();
  services().store->SetString(kQuitKey, std::to_string(persistence::PackLocalDateTime(now)));
  spdlog::debug("Saving this date to prefs: {}", persistence::DateTimeText(now, LocalOffset()));
}

void DataMaster::TrackDate() {
  currentDate = NowTicks();
  // With no entry yet, the default is now in packed form, which unpacks to the same ticks and
  // gives a difference of 0.
  const std::string stored =
      services().store->GetString(kQuitKey, std::to_string(persistence::PackLocalDateTime(currentDate)));
  const auto packed = core::ParseInt64(stored);
  const auto old = packed ? persistence::UnpackDateTime(*packed) : std::nullopt;
  std::int64_t then = currentDate;
  if (old) {
    then = *old;
  } else {
    spdlog::warn("\"{}\" does not hold a date-time; taken as now", kQuitKey);
  }
  spdlog::debug("oldDate: {}", persistence::DateTimeText(then, LocalOffset()));
  difference = core::Duration{currentDate - then};
  spdlog::debug("Difference: {}", core::DurationText(difference));
}

void DataMaster::Methods(engine::MethodTable& t) {
  t.Add("TrackDate", [this] { TrackDate(); });
}
