// Renders the real scene with the software renderer: 25 cats (levels 28 to 52) on a full
// board, their income pops and floating labels, and the settings pop-up opening again and
// again over the backdrop. Prints the median and 99th percentile of the frame times (game
// step and drawing apart) and the peak memory.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "frontends/sdl/offscreen.h"
#include "frontends/sdl/runtime.h"
#include "platform/ui/widgets.h"
#include "scene/game_session.h"

namespace {

double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(p * (v.size() - 1))];
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::stoi(argv[1]) : 1200;
  const int width = argc > 2 ? std::stoi(argv[2]) : 540, height = argc > 3 ? std::stoi(argv[3]) : 960;
  std::string error;
  auto runtime = sdl::Runtime::Start(false, &error);
  if (!runtime) {
    std::fprintf(stderr, "SDL: %s\n", error.c_str());
    return 1;
  }
  scene::SessionDef def;
  def.assetsDir = PURRMERGE_SOURCE_ASSETS;
  def.memoryStore = true;
  def.dataDir = "/tmp";
  scene::GameSession session(def);
  if (!session.ok()) return 1;
  engine::Scene& scene = session.scene();
  for (int bed = 1; bed <= 25; ++bed) {
    engine::GameObject* b = scene.Find("Canvas/Board/Beds/Bed" + std::to_string(bed));
    b->SetActive(true);
    while (b->childCount() > 0) scene.Destroy(*b->GetChild(0));
    scene.Instantiate(*scene.FindTemplate("Cats/" + std::to_string(27 + bed)), b);
  }
  sdl::AssetDirs dirs;
  dirs.sprites = std::string(PURRMERGE_SOURCE_ASSETS) + "/sprites";
  sdl::Offscreen screen(dirs, width, height);
  engine::GameObject* popup = scene.Find("Canvas/Popups/SettingsPopUp");
  engine::GameObject* fader = scene.Find("Canvas/Popups/Fader");

  std::vector<double> step, draw;
  using clock = std::chrono::steady_clock;
  for (int i = 0; i < frames + 60; ++i) {
    if (i % 20 == 0) {
      // The pop-up opens every third of a second, so its tween is always running.
      fader->SetActive(true);
      popup->SetActive(true);
      popup->GetComponent<engine::Animator>()->Play("PopUpOpen");
      scene.clock().SetTimeScale(1);
    }
    const auto t0 = clock::now();
    session.Step(1.0 / 60);
    const auto t1 = clock::now();
    screen.Render(scene);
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
  std::printf("frames %d at %dx%d\n", frames, width, height);
  std::printf("step   median %.3f ms  p99 %.3f ms\n", Percentile(step, 0.5), Percentile(step, 0.99));
  std::printf("draw   median %.3f ms  p99 %.3f ms\n", Percentile(draw, 0.5), Percentile(draw, 0.99));
  std::printf("frame  median %.3f ms  p99 %.3f ms\n", Percentile(total, 0.5), Percentile(total, 0.99));
  std::printf("peak memory %.1f MB\n", usage.ru_maxrss / 1024.0);
  session.Quit();
  return 0;
}
