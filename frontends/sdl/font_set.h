#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <SDL_ttf.h>

#include "frontends/sdl/script_runs.h"

namespace sdl {

// The fonts labels are drawn with, in order of preference, opened per pixel size on demand.
// Each character is drawn with the first font that has it, starting with the font meant for
// its script, so Latin, Vietnamese and Thai share one label.
class FontSet {
 public:
  // The folder to load from: `given` when set, else PURRMERGE_FONT_DIR, else the folder
  // fontconfig has "Noto Sans" in, else /usr/share/fonts/truetype/noto.
  static std::filesystem::path FindDir(const std::string& given = {});

  explicit FontSet(std::filesystem::path dir);
  ~FontSet();
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;

  // At least the Latin font was found.
  bool ok() const { return !files_.empty(); }
  const std::filesystem::path& dir() const { return dir_; }
  // Number of fonts found, and the file of one.
  int count() const { return static_cast<int>(files_.size()); }
  const std::filesystem::path& file(int font) const { return files_[font].path; }

  // The font (index) to draw `c` with inside a run of `script`; -1 when no font has it.
  int FontFor(char32_t c, Script script);
  // The font opened at `px` pixels; null when it cannot be opened.
  TTF_Font* Get(int font, int px);
  // Whether font `font` has a glyph for `c`.
  bool Provides(int font, char32_t c);

 private:
  struct File {
    std::filesystem::path path;
    Script script;
  };
  std::filesystem::path dir_;
  std::vector<File> files_;
  std::map<std::pair<int, int>, TTF_Font*> open_;
  std::map<std::pair<int, char32_t>, bool> provides_;
};

}  // namespace sdl
