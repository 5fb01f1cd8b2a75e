#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sdl {

// A rectangle in screen coordinates (a window's frame, a display's usable area).
struct ScreenRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const ScreenRect&) const = default;
};

// Where the window was and how it showed when it last closed: its size and position as a
// plain window (kept also while it was full screen), and whether it was full screen.
struct WindowPlacement {
  int width = 540, height = 960;
  // Unset: centred on the first display.
  std::optional<int> x, y;
  bool fullscreen = false;
  bool operator==(const WindowPlacement&) const = default;
};

// Reads the placement kept in `file`; none when it is missing or malformed (a malformed file is
// logged), so the window opens as new.
std::optional<WindowPlacement> LoadPlacement(const std::filesystem::path& file);
// Writes it through a temporary file, so a crash never leaves half a file; false with `error`.
bool SavePlacement(const std::filesystem::path& file, const WindowPlacement& placement, std::string* error);

// Limits of a window's size in screen pixels.
struct SizeLimits {
  int minWidth = 180, minHeight = 320;
};

// A new window: the portrait `width` x `height`, shrunk (aspect kept) to fit the first
// display's usable area with a margin, centred on it.
WindowPlacement DefaultPlacement(int width, int height, const std::vector<ScreenRect>& displays,
                                 SizeLimits limits = {});
// A kept placement made safe for the displays there are now: the size within the limits and
// the largest display, the position dropped (centred) unless enough of the window's top lies on
// some display to grab it there.
WindowPlacement FitPlacement(WindowPlacement kept, const std::vector<ScreenRect>& displays,
                             SizeLimits limits = {});

}  // namespace sdl
