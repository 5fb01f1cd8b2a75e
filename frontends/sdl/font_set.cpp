/*
 * Looks for the font files once, at construction, then answers per character which of them to draw
 * with. FontFor asks Provides, which opens a font through Get at one fixed size; both keep their
 * answers in maps, so asking again costs a lookup and no file access. A font index is a position
 * in files_, which holds only the fonts found, in table order. Failed opens are kept too, so
 * SDL_ttf has to be initialised before the first Get, and it must stay so until the destructor has
 * closed the fonts.
 */
#include "frontends/sdl/font_set.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <spdlog/spdlog.h>

namespace sdl {
namespace {

constexpr int kProbeSize = 16;
constexpr int kLargestSize = 512;

// Fonts in order of preference and the script each is meant for.
struct Wanted {
  const char* file;
  Script script;
};
constexpr Wanted kWanted[] = {
    {"NotoSans-Bold.ttf", Script::Latin},
    {"NotoSansThai-Bold.ttf", Script::Thai},
    {"NotoSans-Regular.ttf", Script::Latin},
    {"NotoSansThai-Regular.ttf", Script::Thai},
    {"NotoSansSymbols2-Regular.ttf", Script::Other},
    {"NotoSansSymbols-Regular.ttf", Script::Other},
};

std::filesystem::path FontconfigDir() {
#if defined(__unix__) && !defined(__ANDROID__)
  FILE* pipe = popen("fc-match -f '%{file}' 'Noto Sans:bold' 2>/dev/null", "r");
  if (!pipe) return {};
  std::string out;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
  pclose(pipe);
  std::error_code ec;
  const std::filesystem::path file(out);
  // fc-match names its nearest font even when the wanted family is not installed, so a file whose
  // name does not start with NotoSans is turned down and the next fallback is used.
  if (!out.empty() && file.filename().string().rfind("NotoSans", 0) == 0 && std::filesystem::exists(file, ec))
    return file.parent_path();
#endif
  return {};
}

}  // namespace

std::filesystem::path FontSet::FindDir(const std::string& given) {
  if (!given.empty()) return given;
  if (const char* env = std::getenv("PURRMERGE_FONT_DIR"); env && *env) return env;
  if (auto dir = FontconfigDir(); !dir.empty()) return dir;
  return "/usr/share/fonts/truetype/noto";
}

FontSet::FontSet(std::filesystem::path dir) : dir_(std::move(dir)) {
  std::error_code ec;
  for (const Wanted& w : kWanted) {
    // A folder lookup may name a sibling folder per family (fonts-noto split packages).
    for (const auto& candidate : {dir_ / w.file, dir_.parent_path() / "noto" / w.file}) {
      if (std::filesystem::exists(candidate, ec)) {
        files_.push_back({candidate, w.script});
        break;
      }
    }
  }
  if (files_.empty()) spdlog::error("no Noto fonts in {}: labels will not be drawn", dir_.string());
}

FontSet::~FontSet() {
  for (auto& [key, font] : open_)
    if (font) TTF_CloseFont(font);
}

TTF_Font* FontSet::Get(int font, int px) {
  if (font < 0 || font >= count()) return nullptr;
  // Clamped before it becomes part of the key, so out-of-range sizes share one entry: 0 opens at 1
  // and 900 at 512.
  px = std::clamp(px, 1, kLargestSize);
  auto [it, added] = open_.try_emplace({font, px}, nullptr);
  if (added) {
    it->second = TTF_OpenFont(files_[font].path.string().c_str(), px);
    if (!it->second) {
      spdlog::warn("font {} at {} px: {}", files_[font].path.string(), px, TTF_GetError());
    } else {
      TTF_SetFontHinting(it->second, TTF_HINTING_LIGHT);
    }
  }
  return it->second;
}

bool FontSet::Provides(int font, char32_t c) {
  auto [it, added] = provides_.try_emplace({font, c}, false);
  if (added) {
    TTF_Font* f = Get(font, kProbeSize);
    it->second = f && TTF_GlyphIsProvided32(f, c);
  }
  return it->second;
}

int FontSet::FontFor(char32_t c, Script script) {
  // The second pass ignores the script: a Thai letter inside a Latin run finds no Latin font with
  // it here, then gets the first font in table order that has it.
  for (int i = 0; i < count(); ++i)
    if (files_[i].script == script && Provides(i, c)) return i;
  for (int i = 0; i < count(); ++i)
    if (Provides(i, c)) return i;
  return -1;
}

}  // namespace sdl
