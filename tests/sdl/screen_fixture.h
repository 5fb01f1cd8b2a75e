#pragma once

#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "core/game_handler.h"
#include "frontends/sdl/offscreen.h"
#include "frontends/sdl/runtime.h"
#include "platform/ui/widgets.h"
#include "scene/game_session.h"

namespace sdltest {

// The real game scene drawn off screen at 540 x 960, with helpers that read its pixels.
class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    runtime_ = sdl::Runtime::Start(false, &error);
    ASSERT_TRUE(runtime_) << error;
    scene::SessionDef def;
    def.assetsDir = PURRMERGE_SOURCE_ASSETS;
    def.memoryStore = true;
    def.dataDir = ::testing::TempDir();
    session_ = std::make_unique<scene::GameSession>(def);
    ASSERT_TRUE(session_->ok()) << session_->error();
    sdl::AssetDirs dirs;
    dirs.sprites = std::string(PURRMERGE_SOURCE_ASSETS) + "/sprites";
    screen_ = std::make_unique<sdl::Offscreen>(dirs);
    ASSERT_TRUE(screen_->ok());
  }
  void TearDown() override {
    screen_.reset();
    session_.reset();
    runtime_.reset();
  }

  engine::Scene& scene() { return session_->scene(); }
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) session_->Step(1.0 / 60);
  }
  void Render() { screen_->Render(scene()); }
  // Saves what was drawn beside the test's temp files, for a person to look at.
  void Keep(const std::string& name) {
    std::string error;
    sdl::SavePng(screen_->surface(), ::testing::TempDir() + name, &error);
  }

  std::string Bed(int bed) { return "Canvas/Board/Beds/Bed" + std::to_string(bed); }

  // Opens `count` beds and puts on bed n (1-based) a cat of `levels[n - 1]`, as a saved board
  // restores, then lets the grid lay itself out.
  void FillBoard(int count, const std::vector<int>& levels) {
    scene().Find("Canvas/Tutorial")->SetActive(false);  // the first-run tutorial, not looked at here
    for (int bed = 1; bed <= 25; ++bed) {
      engine::GameObject* b = scene().Find(Bed(bed));
      ASSERT_NE(b, nullptr);
      b->SetActive(bed <= count);
      while (b->childCount() > 0) scene().Destroy(*b->GetChild(0));
    }
    Run(0.05);
    for (int bed = 1; bed <= count && bed <= static_cast<int>(levels.size()); ++bed) {
      const engine::GameObject* cat = scene().FindTemplate("Cats/" + std::to_string(levels[bed - 1]));
      ASSERT_NE(cat, nullptr);
      GameHandler::instance->board().PlaceCopy(*cat, *scene().Find(Bed(bed)));
    }
    GameHandler::instance->CheckKennelLayout();
    Run(1.5);                                           // past the arrival puffs
    scene().Find("Canvas/Tutorial")->SetActive(false);  // shown when the game screen first starts
  }
  std::string CatOn(int bed) {
    engine::GameObject* b = scene().Find(Bed(bed));
    return b && b->childCount() > 0 ? b->GetChild(0)->Path() : "";
  }
  SDL_Color Pixel(int x, int y) const {
    SDL_Surface* s = screen_->surface();
    const Uint32 v = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
    SDL_Color c;
    SDL_GetRGBA(v, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
  }
  static int Brightness(SDL_Color c) { return (c.r * 299 + c.g * 587 + c.b * 114) / 1000; }
  // Pixels of the box (logical = surface pixels here) that differ from `other` by more than `threshold`.
  int Differing(const SDL_Surface* other, int x, int y, int w, int h, int threshold = 40) const {
    int n = 0;
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) {
        SDL_Color a = Pixel(i, j), b;
        const Uint32 v = static_cast<const Uint32*>(other->pixels)[j * (other->pitch / 4) + i];
        SDL_GetRGBA(v, other->format, &b.r, &b.g, &b.b, &b.a);
        if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > threshold) ++n;
      }
    return n;
  }
  SDL_Surface* Copy() const { return SDL_DuplicateSurface(screen_->surface()); }
  // The box of an object on screen, in logical pixels.
  SDL_Rect BoxOf(const std::string& path) {
    engine::GameObject* o = scene().Find(path);
    EXPECT_NE(o, nullptr) << path;
    if (!o) return {};
    const engine::Rect r = o->WorldRect();
    const engine::Vec2 c = scene().camera().WorldToScreen(r.center);
    const float k = scene().camera().screenSize.y / scene().camera().worldHeight;
    return {static_cast<int>(c.x - r.size.x * k / 2), static_cast<int>(c.y - r.size.y * k / 2),
            static_cast<int>(r.size.x * k), static_cast<int>(r.size.y * k)};
  }

  std::unique_ptr<sdl::Runtime> runtime_;
  std::unique_ptr<scene::GameSession> session_;
  std::unique_ptr<sdl::Offscreen> screen_;
};

}  // namespace sdltest
