/*
 * Turns a window's size and place into a small JSON file and back, and fits them to the displays
 * at hand. LoadPlacement checks only that the numbers are plausible, so its result still needs
 * FitPlacement before a window can use it. DefaultPlacement supplies the size when nothing was
 * kept. SavePlacement writes the same keys that LoadPlacement reads.
 */
#include "frontends/sdl/window_placement.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numeric>
#include <sstream>
#include <system_error>

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

namespace sdl {
namespace {

// A kept position counts when this much of the window's top edge (where its title bar is)
// lies on one display.
constexpr int kGrabbable = 48;
// A new window leaves this share of the display's height free.
constexpr double kMargin = 0.08;

// Refuses fractions, so 540.0 counts as absent. The bound of a million keeps sums such as x +
// width in FitPlacement well inside an int.
std::optional<int> IntAt(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_number_integer()) return std::nullopt;
  const auto v = it->get<long long>();
  if (v < -1000000 || v > 1000000) return std::nullopt;
  return static_cast<int>(v);
}

int Overlap(int a0, int a1, int b0, int b1) { return std::max(0, std::min(a1, b1) - std::max(a0, b0)); }

}  // namespace

std::optional<WindowPlacement> LoadPlacement(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  // With exceptions off, broken text yields a discarded value that is no object, so it ends in the
  // same warning as a missing size.
  const nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
  const auto width = j.is_object() ? IntAt(j, "width") : std::nullopt;
  const auto height = j.is_object() ? IntAt(j, "height") : std::nullopt;
  if (!width || !height || *width <= 0 || *height <= 0) {
    spdlog::warn("window placement {}: not a placement; the window opens as new", file.string());
    return std::nullopt;
  }
  WindowPlacement p;
  p.width = *width;
  p.height = *height;
  p.x = IntAt(j, "x");
  p.y = IntAt(j, "y");
  // Half a position is useless, so one missing coordinate drops both; the size is still kept.
  if (!p.x || !p.y) p.x = p.y = std::nullopt;
  auto full = j.find("fullscreen");
  p.fullscreen = full != j.end() && full->is_boolean() && full->get<bool>();
  return p;
}

bool SavePlacement(const std::filesystem::path& file, const WindowPlacement& placement, std::string* error) {
  nlohmann::json j = {
      {"width", placement.width}, {"height", placement.height}, {"fullscreen", placement.fullscreen}};
  if (placement.x && placement.y) {
    j["x"] = *placement.x;
    j["y"] = *placement.y;
  }
  const std::filesystem::path temporary = file.string() + ".new";
  {
    // The inner block closes the stream before the rename. The flush brings a late write error,
    // such as a full disk, into the stream's state while the old file is still untouched.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << j.dump(1) << "\n";
    out.flush();
    if (!out) {
      if (error) *error = "cannot write " + temporary.string();
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, file, ec);
  if (ec) {
    if (error) *error = "cannot replace " + file.string() + ": " + ec.message();
    std::filesystem::remove(temporary, ec);
    return false;
  }
  return true;
}

WindowPlacement DefaultPlacement(int width, int height, const std::vector<ScreenRect>& displays,
                                 SizeLimits limits) {
  WindowPlacement p;
  p.width = width;
  p.height = height;
  if (displays.empty() || width <= 0 || height <= 0) return p;
  const ScreenRect& d = displays.front();
  const double room = std::min(d.w * (1 - kMargin) / width, d.h * (1 - kMargin) / height);
  if (room >= 1) return p;
  // Whole multiples of the smallest size of the same shape, so the shape stays exact (9:16).
  const int unit = std::gcd(width, height);
  const int wUnit = width / unit, hUnit = height / unit;
  // The smallest multiple meeting both minimums, rounded up: for 9:16 with 180 x 320 it is 20. It
  // wins over the margin on a tiny display.
  const int least =
      std::max({1, (limits.minWidth + wUnit - 1) / wUnit, (limits.minHeight + hUnit - 1) / hUnit});
  // For 540 x 960 on a 1920 x 1000 display, room is 0.958 and unit 60, so k is 57 and the window
  // 513 x 912.
  const int k = std::max(least, static_cast<int>(std::floor(unit * room)));
  p.width = wUnit * k;
  p.height = hUnit * k;
  return p;
}

WindowPlacement FitPlacement(WindowPlacement kept, const std::vector<ScreenRect>& displays,
                             SizeLimits limits) {
  int maxW = 0, maxH = 0;
  for (const ScreenRect& d : displays) {
    maxW = std::max(maxW, d.w);
    maxH = std::max(maxH, d.h);
  }
  kept.width = std::max(kept.width, limits.minWidth);
  kept.height = std::max(kept.height, limits.minHeight);
  // The minimum wins over a display smaller than it. Without displays only the minimum applies,
  // and any position is dropped below.
  if (maxW > 0) kept.width = std::min(kept.width, std::max(maxW, limits.minWidth));
  if (maxH > 0) kept.height = std::min(kept.height, std::max(maxH, limits.minHeight));
  if (kept.x && kept.y) {
    const int x = *kept.x, y = *kept.y;
    const bool grabbable = std::any_of(displays.begin(), displays.end(), [&](const ScreenRect& d) {
      const bool topOnDisplay = y >= d.y && y < d.y + d.h - kGrabbable;
      // At x = -500 a window 540 wide shows 40 pixels on a display starting at 0, so its position
      // is dropped; at -492 it shows 48 and stays.
      return topOnDisplay && Overlap(x, x + kept.width, d.x, d.x + d.w) >= std::min(kGrabbable, kept.width);
    });
    if (!grabbable) kept.x = kept.y = std::nullopt;
  }
  return kept;
}

}  // namespace sdl
