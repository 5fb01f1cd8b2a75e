// Purrmerge in the browser: the page (page/purrmerge.js) mounts the data folder on the browser's
// lasting storage, then this starts the game and hands the animation frames to it.
#include <SDL.h>
#include <emscripten.h>
#include <spdlog/spdlog.h>

#include <malloc.h>

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "app/settings_file.h"
#include "frontends/sdl/runtime.h"
#include "frontends/web/web_app.h"
#include "platform/app/start_time.h"
#include "platform/web/browser_page.h"
#include "scene/game_session.h"

namespace {

// Where the page puts things in the module's file system (see page/purrmerge.js).
const std::filesystem::path kDataDir = "/data";
const std::filesystem::path kAssetsDir = "/assets";
// The page's own settings file ("settings.toml" beside index.html), copied in when it has one.
const std::filesystem::path kPageSettings = "/page/settings.toml";

// The page holds these for as long as it is open.
std::unique_ptr<sdl::Runtime> runtime;
std::unique_ptr<web::WebApp> game;
std::string lastReply;

// Deployment settings come from the page's settings file; the environment of a page is empty.
const char* NoEnvironment(const char*) { return nullptr; }

void Frame() { game->Frame(); }

}  // namespace

extern "C" {

// One JSON line of the automation driver; the reply stays valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* purrmerge_drive(const char* line) {
  lastReply = game ? game->Drive(line) : std::string(R"({"ok":false,"error":"the game has not started"})");
  return lastReply.c_str();
}

// Bytes of the module's heap in use (for the memory benchmark: the heap itself only grows).
EMSCRIPTEN_KEEPALIVE int purrmerge_heap_bytes() { return static_cast<int>(mallinfo().uordblks); }

// The page was hidden (1) or shown again (0).
EMSCRIPTEN_KEEPALIVE void purrmerge_page_hidden(int hidden) {
  if (game) game->PageHidden(hidden != 0);
}
}

int main() {
  std::string error;
  // A developer's choice of SDL's renderer ("software", "opengles2"), as SDL_RENDER_DRIVER natively.
  if (const std::string renderer = web::QueryParameter("renderer"); !renderer.empty())
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, renderer.c_str());
  runtime = sdl::Runtime::Start(true, &error);
  if (!runtime) {
    spdlog::error("purrmerge: {}", error);
    return 1;
  }
  scene::SessionDef def;
  def.dataDir = kDataDir;
  def.assetsDir = kAssetsDir;
  std::error_code ec;
  const bool pageSettings = std::filesystem::exists(kPageSettings, ec);
  const app::Settings settings =
      app::LoadSettings(pageSettings ? std::optional<std::filesystem::path>(kPageSettings) : std::nullopt,
                        kDataDir, kAssetsDir, nullptr, &NoEnvironment);
  // Tuning sheets come from the page's own folder unless the settings or the address say otherwise.
  scene::TakeDeploymentSettings(settings, def);
  const std::string page = web::PageAddress();
  def.tuningBaseUrl = page.substr(0, page.rfind('/') + 1) + "tuning/";
  if (pageSettings && !settings.tuningBaseUrl.empty() &&
      settings.tuningBaseUrl != app::DefaultTuningBaseUrl(kAssetsDir))
    def.tuningBaseUrl = settings.tuningBaseUrl;
  if (const std::string tuning = web::QueryParameter("tuning"); !tuning.empty()) def.tuningBaseUrl = tuning;
  // The feedback goes to the player's mail program; a recipient is all it needs.
  // (The sender's address is the player's own there: the game's is only checked, never used.)
  if (def.smtp.host.empty() && !def.smtp.to.empty()) def.smtp.host = "mailto";
  if (def.smtp.from.empty()) def.smtp.from = def.smtp.to;

  web::WebAppDef pageDef;
  pageDef.automation = web::QueryParameter("automation") == "1";
  // A player's game draws anew each start; automation repeats unless told otherwise.
  def.seed = pageDef.automation ? 1 : std::random_device{}();
  const std::string seed = web::QueryParameter("seed");
  std::uint64_t asked = 0;
  const auto [end, failed] = std::from_chars(seed.data(), seed.data() + seed.size(), asked);
  if (!seed.empty() && failed == std::errc() && end == seed.data() + seed.size()) def.seed = asked;
  if (const std::string start = web::QueryParameter("start"); !start.empty()) {
    if (const auto parsed = engine::ParseStartTime(start, &error)) {
      def.startUnixSeconds = parsed->unixSeconds;
      def.utcOffsetSeconds = parsed->utcOffsetSeconds;
    } else {
      spdlog::error("the start time in the address is ignored: {}", error);
    }
  }
  pageDef.dirs.sprites = kAssetsDir / "sprites";
  pageDef.dirs.sounds = {kAssetsDir / "sounds"};
  pageDef.dirs.fonts = kAssetsDir / "fonts";

  auto session = std::make_unique<scene::GameSession>(def);
  if (!session->ok()) {
    spdlog::error("purrmerge: {}", session->error());
    return 1;
  }
  game = std::make_unique<web::WebApp>(std::move(session), pageDef);
  if (!game->ok()) return 1;
  // The browser's animation frames from here on; main never returns.
  emscripten_set_main_loop(&Frame, 0, 1);
  return 0;
}
