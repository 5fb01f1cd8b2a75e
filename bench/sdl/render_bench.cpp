// Renders the real scene: a full board of cats (levels 28 and up; 25 by default), their
// income pops and floating labels, and the settings pop-up opening again and again over the
// backdrop. Prints the median and 99th percentile of the frame times (game step and drawing
// apart) and the peak memory.
//
//   render_bench [frames [width height]] [--cats N] [--popup-every FRAMES] [--driver NAME]
//                [--save FILE]
//
// By default it draws with SDL's software renderer into memory, as screenshots and machines
// without a GPU do. --driver draws with the named SDL renderer instead (opengl, opengles2,
// vulkan...) into a hidden window's target texture; that needs a display.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <spdlog/spdlog.h>

#include "core/game_handler.h"
#include "frontends/sdl/offscreen.h"
#include "frontends/sdl/painter.h"
#include "frontends/sdl/runtime.h"
#include "platform/ui/widgets.h"
#include "scene/game_session.h"

namespace {

double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(p * (v.size() - 1))];
}

struct Options {
  int frames = 1200, width = 540, height = 960, cats = 25;
  // 0: the pop-up never opens.
  int popupEvery = 20;
  std::string driver, save;
};

Options Parse(int argc, char** argv) {
  Options o;
  std::vector<int> numbers;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--cats" && hasValue) {
      o.cats = std::stoi(argv[++i]);
    } else if (a == "--popup-every" && hasValue) {
      o.popupEvery = std::stoi(argv[++i]);
    } else if (a == "--driver" && hasValue) {
      o.driver = argv[++i];
    } else if (a == "--save" && hasValue) {
      o.save = argv[++i];
    } else {
      numbers.push_back(std::stoi(a));
    }
  }
  if (!numbers.empty()) o.frames = numbers[0];
  if (numbers.size() >= 3) {
    o.width = numbers[1];
    o.height = numbers[2];
  }
  o.cats = std::clamp(o.cats, 0, 25);
  return o;
}

// Draws frames with one renderer: the software one into memory, or a named one into a hidden
// window's target texture.
class Target {
 public:
  Target(const Options& o, const sdl::AssetDirs& dirs, std::string* error)
      : width_(o.width), height_(o.height) {
    if (o.driver.empty()) {
      offscreen_ = std::make_unique<sdl::Offscreen>(dirs, o.width, o.height);
      if (!offscreen_->ok()) *error = SDL_GetError();
      return;
    }
    window_ = SDL_CreateWindow("render_bench", 0, 0, o.width, o.height, SDL_WINDOW_HIDDEN);
    int index = -1;
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
      SDL_RendererInfo info;
      if (SDL_GetRenderDriverInfo(i, &info) == 0 && o.driver == info.name) index = i;
    }
    if (window_ && index >= 0)
      renderer_ = SDL_CreateRenderer(window_, index, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (renderer_)
      texture_ =
          SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, o.width, o.height);
    if (!texture_) {
      *error = index < 0 ? "no renderer named " + o.driver : std::string(SDL_GetError());
      return;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetRenderTarget(renderer_, texture_);
    painter_ = std::make_unique<sdl::Painter>(renderer_, dirs);
  }
  ~Target() {
    painter_.reset();
    offscreen_.reset();
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
  }

  void Render(engine::Scene& scene) {
    if (offscreen_) {
      offscreen_->Render(scene);
      return;
    }
    painter_->Paint(scene, sdl::Letterbox::Fit(width_, height_, scene.camera().screenSize), nullptr);
    // Reading a pixel back waits until the drawing is done.
    Uint32 pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
  }

  bool Save(engine::Scene& scene, const std::string& path, std::string* error) {
    if (offscreen_) return offscreen_->Save(scene, path, error);
    Render(scene);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch);
    const bool saved = sdl::SavePng(s, path, error);
    SDL_FreeSurface(s);
    return saved;
  }

  std::string name() const {
    if (offscreen_) return "software";
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    return info.name ? info.name : "?";
  }

 private:
  int width_, height_;
  std::unique_ptr<sdl::Offscreen> offscreen_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::unique_ptr<sdl::Painter> painter_;
};

}  // namespace

int main(int argc, char** argv) {
  const Options options = Parse(argc, argv);
  spdlog::set_level(spdlog::level::warn);
  std::string error;
  auto runtime = sdl::Runtime::Start(!options.driver.empty(), &error);
  if (!runtime) {
    std::fprintf(stderr, "SDL: %s\n", error.c_str());
    return 1;
  }
  // Its own data folder: the tuning loader keeps its copies of the sheets there.
  const auto data =
      std::filesystem::temp_directory_path() / ("purrmerge-render-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(data);
  struct Cleanup {
    std::filesystem::path dir;
    ~Cleanup() { std::filesystem::remove_all(dir); }
  } cleanup{data};
  scene::SessionDef def;
  def.assetsDir = PURRMERGE_SOURCE_ASSETS;
  def.memoryStore = true;
  def.dataDir = data;
  scene::GameSession session(def);
  if (!session.ok()) return 1;
  engine::Scene& scene = session.scene();
  for (int bed = 1; bed <= 25; ++bed) {
    engine::GameObject* b = scene.Find("Canvas/Board/Beds/Bed" + std::to_string(bed));
    b->SetActive(true);
    while (b->childCount() > 0) scene.Destroy(*b->GetChild(0));
    if (bed <= options.cats) scene.Instantiate(*scene.FindTemplate("Cats/" + std::to_string(27 + bed)), b);
  }
  // The grid tightens to the open beds as it does when the player opens them, and a player
  // with a full board has long finished the tutorial.
  if (GameHandler::instance) GameHandler::instance->CheckKennelLayout();
  session.store().SetInt("Tutorial Watched", 1);
  sdl::AssetDirs dirs;
  dirs.sprites = std::string(PURRMERGE_SOURCE_ASSETS) + "/sprites";
  Target target(options, dirs, &error);
  if (!error.empty()) {
    std::fprintf(stderr, "render_bench: %s\n", error.c_str());
    return 1;
  }
  engine::GameObject* popup = scene.Find("Canvas/Popups/SettingsPopUp");
  engine::GameObject* fader = scene.Find("Canvas/Popups/Fader");

  std::vector<double> step, draw;
  using clock = std::chrono::steady_clock;
  for (int i = 0; i < options.frames + 60; ++i) {
    if (options.popupEvery > 0 && i % options.popupEvery == 0) {
      // The pop-up opens every third of a second, so its tween is always running.
      fader->SetActive(true);
      popup->SetActive(true);
      popup->GetComponent<engine::Animator>()->Play("PopUpOpen");
      scene.clock().SetTimeScale(1);
    }
    const auto t0 = clock::now();
    session.Step(1.0 / 60);
    const auto t1 = clock::now();
    target.Render(scene);
    const auto t2 = clock::now();
    if (i >= 60) {  // the first second fills the caches
      step.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
      draw.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
  }
  std::vector<double> total(step.size());
  for (std::size_t i = 0; i < step.size(); ++i) total[i] = step[i] + draw[i];
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("frames %d at %dx%d, %d cats, %s renderer\n", options.frames, options.width, options.height,
              options.cats, target.name().c_str());
  std::printf("step   median %.3f ms  p99 %.3f ms\n", Percentile(step, 0.5), Percentile(step, 0.99));
  std::printf("draw   median %.3f ms  p99 %.3f ms\n", Percentile(draw, 0.5), Percentile(draw, 0.99));
  std::printf("frame  median %.3f ms  p99 %.3f ms\n", Percentile(total, 0.5), Percentile(total, 0.99));
  std::printf("peak memory %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
  if (!options.save.empty() && !target.Save(scene, options.save, &error)) {
    std::fprintf(stderr, "render_bench: %s\n", error.c_str());
    return 1;
  }
  session.Quit();
  return 0;
}
