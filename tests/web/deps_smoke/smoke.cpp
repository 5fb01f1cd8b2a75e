// Proves the browser's libraries work together: a window with text (FreeType and HarfBuzz through
// SDL2_ttf), an SVG image (SDL2_image), a WAV sound (SDL2_mixer), SQLite and GMP's mpz_class.
// Each check writes one line on the canvas and in the page's log; the last says whether all
// passed.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <emscripten.h>
#include <sqlite3.h>

#include <gmpxx.h>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Line {
  std::string text;
  bool ok;
};

// These are globals because the main loop calls Frame without arguments. `font` and `cat` stay
// null when their check fails, and Frame then skips what needs them.
SDL_Renderer* renderer = nullptr;
TTF_Font* font = nullptr;
SDL_Texture* cat = nullptr;
std::vector<Line> lines;
// One entry per element of `lines`, filled by the first Frame; null where a line could not be
// rendered.
std::vector<SDL_Texture*> texts;

// Returns void so a check can leave with `return Report(false, ...)`. Call it before the first
// Frame: later lines would get no texture.
void Report(bool ok, const std::string& text) {
  lines.push_back({text, ok});
  std::printf("%s %s\n", ok ? "PASS" : "FAIL", text.c_str());
}

// A quarter-second 440 Hz tone as a WAV file in memory.
std::vector<std::uint8_t> ToneWav() {
  // Integer division: 22050 / 4 = 5512 samples, which makes 11024 bytes of 16-bit mono data.
  const int rate = 22050, samples = rate / 4;
  std::vector<std::uint8_t> wav;
  // WAV numbers are little-endian, so the low byte goes first: 0x12345678 becomes 78 56 34 12.
  auto put32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) wav.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto put16 = [&](std::uint16_t v) {
    wav.push_back(static_cast<std::uint8_t>(v));
    wav.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  auto tag = [&](const char* t) { wav.insert(wav.end(), t, t + 4); };
  tag("RIFF");
  // The RIFF size leaves out its own tag and size field: 44 header bytes - 8 = 36, plus 11024 of
  // data, gives 11060.
  put32(36 + samples * 2);
  tag("WAVE");
  tag("fmt ");
  // The format chunk has 16 bytes: PCM, one channel, the sample rate, bytes per second (44100),
  // bytes per sample frame (2) and bits per sample.
  put32(16);
  put16(1);
  put16(1);
  put32(rate);
  put32(rate * 2);
  put16(2);
  put16(16);
  tag("data");
  put32(samples * 2);
  // Goes through int16_t because converting a negative double straight to an unsigned type is
  // undefined.
  for (int i = 0; i < samples; ++i)
    put16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * 440 * i / rate))));
  return wav;
}

void CheckText() {
  font = TTF_OpenFont("/font.ttf", 19);
  if (!font) return Report(false, std::string("TTF_OpenFont: ") + TTF_GetError());
  TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
  // Fails when SDL_ttf was built without HarfBuzz, so `shaped` shows that the shaper is really
  // linked in.
  const bool shaped = TTF_SetFontScriptName(font, "Latn") == 0;
  int w = 0, h = 0;
  TTF_SizeUTF8(font, "Purrmerge", &w, &h);
  Report(w > 0 && shaped, "FreeType + HarfBuzz text, 'Purrmerge' is " + std::to_string(w) + " px wide" +
                              (shaped ? ", shaped" : ", NOT shaped"));
}

void CheckSvg() {
  SDL_RWops* file = SDL_RWFromFile("/cat.svg", "rb");
  SDL_Surface* surface = file ? IMG_LoadSizedSVG_RW(file, 160, 160) : nullptr;
  // The SVG loader leaves the stream open, so it is closed here on success and failure alike.
  if (file) SDL_RWclose(file);
  if (!surface) return Report(false, std::string("SVG: ") + IMG_GetError());
  Report(surface->w == 160,
         "SVG image rasterised at " + std::to_string(surface->w) + "x" + std::to_string(surface->h));
  cat = SDL_CreateTextureFromSurface(renderer, surface);
  SDL_FreeSurface(surface);
}

void CheckSound() {
  if (Mix_OpenAudio(22050, AUDIO_S16SYS, 1, 1024) != 0)
    return Report(false, std::string("Mix_OpenAudio: ") + Mix_GetError());
  std::vector<std::uint8_t> wav = ToneWav();
  // The stream reads `wav` in place, so the vector must outlive this call; the final 1 makes the
  // loader close the stream.
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
  if (!chunk) return Report(false, std::string("Mix_LoadWAV_RW: ") + Mix_GetError());
  // -1 picks a free channel and 0 means no repeats. Playback continues after the return, so the
  // chunk must not be freed here.
  const int channel = Mix_PlayChannel(-1, chunk, 0);
  Report(channel >= 0, "WAV decoded (" + std::to_string(chunk->alen) + " bytes), played on channel " +
                           std::to_string(channel));
}

void CheckSqlite() {
  sqlite3* db = nullptr;
  sqlite3_open(":memory:", &db);
  char* error = nullptr;
  sqlite3_exec(db, "CREATE TABLE kv(k TEXT PRIMARY KEY, v); INSERT INTO kv VALUES('a',1),('b',2),('c',39);",
               nullptr, nullptr, &error);
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, "SELECT sum(v), count(*) FROM kv", -1, &stmt, nullptr);
  const bool row = stmt && sqlite3_step(stmt) == SQLITE_ROW;
  // The expected sum is 1 + 2 + 39 = 42; -1 marks a query that gave no row.
  const long long sum = row ? sqlite3_column_int64(stmt, 0) : -1;
  // The statement goes first: sqlite3_close refuses to close a connection with unfinalized
  // statements.
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  Report(row && sum == 42 && !error,
         std::string("SQLite ") + sqlite3_libversion() + ": sum = " + std::to_string(sum));
  sqlite3_free(error);
}

void CheckGmp() {
  mpz_class big = 1;
  // 2^100 does not fit in 64 bits, so the number needs more than one machine word.
  big <<= 100;
  const std::string text = big.get_str();
  bool threw = false;
  try {
    // Also proves that C++ exceptions work in this build, since mpz_class reports a malformed
    // number by throwing.
    mpz_class bad("not a number");
  } catch (const std::invalid_argument&) {
    threw = true;
  }
  Report(text == "1267650600228229401496703205376" && threw, "mpz_class 2^100 = " + text);
}

void Frame() {
  SDL_SetRenderDrawColor(renderer, 250, 240, 225, 255);
  SDL_RenderClear(renderer);
  if (cat) {
    SDL_Rect where{420, 170, 160, 160};
    SDL_RenderCopy(renderer, cat, nullptr, &where);
  }
  // Runs once, on the first frame, when main has already reported every line.
  if (texts.empty() && font) {
    for (const Line& line : lines) {
      SDL_Color colour = line.ok ? SDL_Color{20, 110, 40, 255} : SDL_Color{190, 20, 20, 255};
      SDL_Surface* s = TTF_RenderUTF8_Blended(font, line.text.c_str(), colour);
      texts.push_back(s ? SDL_CreateTextureFromSurface(renderer, s) : nullptr);
      if (s) SDL_FreeSurface(s);
    }
  }
  int y = 10;
  for (SDL_Texture* t : texts) {
    int w = 0, h = 0;
    if (t) {
      SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
      SDL_Rect where{10, y, w, h};
      SDL_RenderCopy(renderer, t, nullptr, &where);
    }
    // Advances for a null texture too, so a line that failed to render leaves a gap. The seven
    // lines start at y = 10, 36 and so on to 166.
    y += 26;
  }
  SDL_RenderPresent(renderer);
}

}  // namespace

int main() {
  // The closing verdict is printed here as well, because the final Report is not reached.
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) {
    std::printf("FAIL SDL_Init: %s\nSMOKE FAILED\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window =
      SDL_CreateWindow("smoke", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 600, 340, 0);
  // WebGL (SDL's "opengles2"), as the window draws; headless Chromium has it through its
  // software GL even with --disable-gpu. The software renderer's 2D canvas is the fallback.
  renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  // Zeroed so that `name` is null, shown as "?", if there is no renderer to ask.
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  Report(window && renderer, std::string("SDL2 ") + std::to_string(SDL_MAJOR_VERSION) + "." +
                                 std::to_string(SDL_MINOR_VERSION) + "." + std::to_string(SDL_PATCHLEVEL) +
                                 " window, renderer " + (info.name ? info.name : "?"));
  TTF_Init();
  IMG_Init(IMG_INIT_PNG);
  CheckText();
  CheckSvg();
  CheckSound();
  CheckSqlite();
  CheckGmp();
  // Worked out before the last Report, which adds the verdict to `lines` itself.
  bool all = true;
  for (const Line& line : lines) all = all && line.ok;
  Report(all, all ? "SMOKE OK" : "SMOKE FAILED");
  // With 0 frames per second the browser's animation timing drives Frame; the last 0 lets this
  // call return, and Frame goes on running after main ends.
  emscripten_set_main_loop(Frame, 0, 0);
  return 0;
}
