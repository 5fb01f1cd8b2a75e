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
  static const std::vector<TargetPoint> target{
      {60, 2, 4},         {300, 4, 7},        {600, 6, 9},        {1800, 10, 14}, {3600, 13, 18},
      {7200, 17, 23},     {14400, 22, 29},    {28800, 27, 35},    {86400, 33, 45}};
  return target;
}

// For a player who plays on, no stretch of the first eight hours passes without a new best level
// for longer than this.
inline constexpr double kLongestStretch = 20 * 60;
inline constexpr double kStretchWithin = 8 * 3600;

}  // namespace tune
