// What an open window costs the machine: the process's CPU time over a stretch of wall time
// while the window plays the game at its own pace, beside the anchor, a window that shows one
// kept picture 60 times a second. Needs a display (Xvfb will do).
//
//   window_bench anchor [SECONDS]          # the anchor: one kept texture copied and shown
//   window_bench game [SECONDS] [--cats N] [--still] [--whole] [--save FILE]
//
// `game` opens the real window on a new game (0 cats, the default: its two cats and the
// tutorial) or on a full board of N cats (levels 28 and up), and measures SECONDS of it once
// the loading screen is gone; --still opens the settings pop-up first, so nothing moves.
// --save writes the window's last frame as a PNG; --whole draws every frame whole, as the
// window did before it kept its frames. One line on stdout: the share of one core, the frames
// drawn and the share of the window's pixels they drew.
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <SDL.h>
#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "core/game_handler.h"
#include "frontends/sdl/renderer_choice.h"
#include "frontends/sdl/runtime.h"
#include "frontends/sdl/window_app.h"
#include "scene/game_session.h"

namespace {

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

int Anchor(double seconds) {
  SDL_Window* window =
      SDL_CreateWindow("window_bench anchor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, 0);
  SDL_Renderer* renderer = window ? sdl::CreateWindowRenderer(window) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "window_bench: %s\n", SDL_GetError());
    return 1;
  }
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  SDL_Texture* kept = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  SDL_SetRenderTarget(renderer, kept);
  SDL_SetRenderDrawColor(renderer, 240, 200, 150, 255);
  SDL_RenderClear(renderer);
  SDL_SetRenderTarget(renderer, nullptr);
  const double warmUp = 1;
  const double start = Now();
  double cpu0 = 0, wall0 = 0;
  long frames = 0;
  bool measuring = false;
  for (double next = start; Now() < start + warmUp + seconds; next += 1.0 / 60) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    if (!measuring && Now() >= start + warmUp) {
      measuring = true;
      cpu0 = CpuSeconds();
      wall0 = Now();
      frames = 0;
    }
    SDL_RenderCopy(renderer, kept, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    ++frames;
    const double wait = next + 1.0 / 60 - Now();
    if (wait > 0) SDL_Delay(static_cast<Uint32>(wait * 1000));
  }
  const double cpu = CpuSeconds() - cpu0, wall = Now() - wall0;
  std::printf("anchor cpu %.2f %% frames %ld in %.1f s\n", 100 * cpu / wall, frames, wall);
  SDL_DestroyTexture(kept);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  return 0;
}

int Game(double seconds, int cats, bool still, bool whole, const std::string& save) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("purrmerge-window-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  struct Cleanup {
    std::filesystem::path dir;
    ~Cleanup() { std::filesystem::remove_all(dir); }
  } cleanup{dir};
  scene::SessionDef def;
  def.assetsDir = PURRMERGE_SOURCE_ASSETS;
  def.memoryStore = true;
  def.dataDir = dir;
  scene::GameSession session(def);
  if (!session.ok()) return 1;
  engine::Scene& scene = session.scene();
  if (cats > 0) {
    for (int bed = 1; bed <= 25; ++bed) {
      engine::GameObject* b = scene.Find("Canvas/Board/Beds/Bed" + std::to_string(bed));
      b->SetActive(true);
      while (b->childCount() > 0) scene.Destroy(*b->GetChild(0));
      if (bed <= cats) scene.Instantiate(*scene.FindTemplate("Cats/" + std::to_string(27 + bed)), b);
    }
    if (GameHandler::instance) GameHandler::instance->CheckKennelLayout();
    session.store().SetInt("Tutorial Watched", 1);
  }
  const auto script = dir / "script.jsonl", replies = dir / "replies.jsonl";
  {
    std::ofstream out(script);
    out << R"({"cmd":"settle","wallSeconds":10})"
        << "\n"
        << R"({"cmd":"advance","seconds":1})"
        << "\n";
    if (still)
      out << R"({"cmd":"click","path":"Canvas/TopBar/SettingsButton"})"
          << "\n"
          << R"({"cmd":"advance","seconds":1})"
          << "\n";
    out << R"({"cmd":"window"})"
        << "\n"
        << R"({"cmd":"advance","seconds":)" << seconds << "}\n"
        << R"({"cmd":"window"})"
        << "\n";
    if (!save.empty()) out << nlohmann::json{{"cmd", "screenshot"}, {"path", save}}.dump() << "\n";
    out << R"({"cmd":"quit"})"
        << "\n";
  }
  sdl::WindowDef window;
  window.dirs.sprites = std::string(PURRMERGE_SOURCE_ASSETS) + "/sprites";
  window.inputScript = script;
  window.keepFrames = !whole;
  window.scriptReplies = replies;
  // The CPU time between the two window reports, read as they arrive.
  std::atomic<bool> done{false};
  double cpu[2] = {0, 0}, wall[2] = {0, 0};
  std::thread watch([&] {
    // Read again only when the file grew; looked at every 20 ms, which costs next to nothing
    // and puts the ends of the stretch within 20 ms.
    std::size_t seen = 0;
    std::uintmax_t size = 0;
    while (!done && seen < 2) {
      std::error_code ec;
      const std::uintmax_t now = std::filesystem::file_size(replies, ec);
      if (!ec && now != size) {
        size = now;
        std::ifstream in(replies);
        std::size_t reports = 0;
        for (std::string line; std::getline(in, line);)
          if (line.find("framesDrawn") != std::string::npos) ++reports;
        while (seen < reports && seen < 2) {
          cpu[seen] = CpuSeconds();
          wall[seen] = Now();
          ++seen;
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
  const int code = sdl::RunWindow(session, window);
  done = true;
  watch.join();
  std::ifstream in(replies);
  std::vector<nlohmann::json> reports;
  for (std::string line; std::getline(in, line);)
    if (line.find("framesDrawn") != std::string::npos) reports.push_back(nlohmann::json::parse(line));
  if (code != 0 || reports.size() < 2) {
    std::fprintf(stderr, "window_bench: the window's script did not finish\n");
    return 1;
  }
  const long frames = reports[1]["framesDrawn"].get<long>() - reports[0]["framesDrawn"].get<long>();
  const double pixels = reports[1]["pixelsDrawn"].get<double>() - reports[0]["pixelsDrawn"].get<double>();
  const double area = reports[1]["pixelSize"][0].get<double>() * reports[1]["pixelSize"][1].get<double>();
  const double span = wall[1] - wall[0];
  std::printf("game cats %d%s%s cpu %.2f %% frames %ld in %.1f s drawn %.1f %% of the pixels\n", cats,
              still ? " still" : "", whole ? " whole" : "", 100 * (cpu[1] - cpu[0]) / span, frames, span,
              frames > 0 ? 100 * pixels / (area * static_cast<double>(frames)) : 0.0);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  spdlog::set_level(spdlog::level::warn);
  const std::string mode = argc > 1 ? argv[1] : "";
  double seconds = 10;
  int cats = 0;
  bool still = false, whole = false;
  std::string save;
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--cats" && i + 1 < argc) {
      cats = std::stoi(argv[++i]);
    } else if (a == "--save" && i + 1 < argc) {
      save = argv[++i];
    } else if (a == "--whole") {
      whole = true;
    } else if (a == "--still") {
      still = true;
    } else {
      seconds = std::stod(a);
    }
  }
  if (mode != "anchor" && mode != "game") {
    std::fprintf(stderr,
                 "usage: window_bench anchor|game [SECONDS] [--cats N] [--still] [--whole] [--save FILE]\n");
    return 2;
  }
  std::string error;
  auto runtime = sdl::Runtime::Start(true, &error);
  if (!runtime) {
    std::fprintf(stderr, "window_bench: %s\n", error.c_str());
    return 1;
  }
  return mode == "anchor" ? Anchor(seconds) : Game(seconds, cats, still, whole, save);
}
