#pragma once

#include <cstdint>

#include "core/duration.h"
#include "platform/engine/component.h"

// The date tracker: stores the local date-time of every quit under "sysString" (its packed
// 64-bit form) and, when asked, logs how long ago that was.
class DataMaster : public engine::BehaviourOf<DataMaster> {
 public:
  ~DataMaster() override;
  static DataMaster* Instance;

  // The time TrackDate last ran, as UTC ticks (100 ns since 0001-01-01).
  std::int64_t currentDate = 0;
  // From the last quit to currentDate.
  core::Duration difference;

  // Reads the last quit's date-time and logs it and the time since.
  void TrackDate();

  void Awake() override;
  void OnApplicationQuit() override;
  void OnDestroy() override;
  void Methods(engine::MethodTable& t) override;

 private:
  // Now, in UTC ticks, and the local time zone's offset from UTC in seconds.
  std::int64_t NowTicks() const;
  std::int64_t LocalOffset() const;
};
