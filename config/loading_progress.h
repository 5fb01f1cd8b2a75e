#pragma once

namespace config {

// What the tuning loader tells the loading screen: one step per sheet that arrived, and
// whether the last download failed.
class LoadingProgress {
 public:
  virtual ~LoadingProgress() = default;
  // Counts one loading step.
  virtual void LoadGame() = 0;
  // The last sheet download failed (reported; the sheet then counts with its copy).
  bool error = false;
};

}  // namespace config
