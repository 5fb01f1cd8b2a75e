#pragma once

#include <filesystem>
#include <vector>

namespace sdl {

// Where the front end finds its art and fonts.
struct AssetDirs {
  std::filesystem::path sprites;
  // Folders searched in order for "<clip>.wav".
  std::vector<std::filesystem::path> sounds;
  // Empty: found as FontSet::FindDir says.
  std::filesystem::path fonts;
};

}  // namespace sdl
