#pragma once

#include <vector>

namespace tune {

// The pace the shipped sheets are tuned to (docs/economy.md gives the reasons): the median
// best level over the seeds at each moment of continuous play lies in [low, high].
struct TargetPoint {
  double t;
  int low, high;
};

inline const std::vector<TargetPoint>& TargetPace() {
  static const std::vector<TargetPoint> target{{60, 4, 8},      {300, 7, 11},    {600, 9, 14},
                                               {1800, 14, 19},  {3600, 17, 22},  {7200, 21, 27},
                                               {14400, 30, 38}, {28800, 45, 52}, {86400, 52, 52}};
  return target;
}

// For a player who plays on, no stretch of the first eight hours passes without a new best level
// for longer than this.
inline constexpr double kLongestStretch = 20 * 60;
inline constexpr double kStretchWithin = 8 * 3600;

}  // namespace tune
