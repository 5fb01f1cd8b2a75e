// The window keeps its last frame and draws again only what changed: over a full board whose
// cats pop and float their income, a pop-up opening and closing and a piece held and dragged,
// every frame it shows is the frame drawn whole, pixel for pixel, while it draws a small part.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <unistd.h>

#include "core/game_handler.h"
#include "frontends/sdl/painter.h"
#include "frontends/sdl/runtime.h"
#include "scene/game_session.h"

namespace {

constexpr int kW = 540, kH = 960;

// A software renderer drawing into memory.
struct Canvas {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  std::unique_ptr<sdl::Painter> painter;
  ~Canvas() {
    painter.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  std::vector<Uint32> Pixels() const {
    std::vector<Uint32> pixels(static_cast<std::size_t>(kW) * kH);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kW * 4);
    return pixels;
  }
};

class KeptFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    runtime_ = sdl::Runtime::Start(false, &error);
    ASSERT_TRUE(runtime_) << error;
    data_ = std::filesystem::temp_directory_path() / ("purrmerge-kept-frame-" + std::to_string(::getpid()));
    std::filesystem::create_directories(data_);
    scene::SessionDef def;
    def.assetsDir = PURRMERGE_SOURCE_ASSETS;
    def.memoryStore = true;
    def.dataDir = data_;
    session_ = std::make_unique<scene::GameSession>(def);
    ASSERT_TRUE(session_->ok());
    sdl::AssetDirs dirs;
    dirs.sprites = std::string(PURRMERGE_SOURCE_ASSETS) + "/sprites";
    for (Canvas* c : {&whole_, &kept_}) {
      ASSERT_TRUE(c->renderer) << SDL_GetError();
      c->painter = std::make_unique<sdl::Painter>(c->renderer, dirs);
    }
  }
  void TearDown() override {
    session_.reset();
    std::filesystem::remove_all(data_);
  }

  // A full board: every bed open, a cat of a different level on each.
  void FillBoard() {
    engine::Scene& scene = session_->scene();
    for (int bed = 1; bed <= 25; ++bed) {
      engine::GameObject* b = scene.Find("Canvas/Board/Beds/Bed" + std::to_string(bed));
      b->SetActive(true);
      while (b->childCount() > 0) scene.Destroy(*b->GetChild(0));
      scene.Instantiate(*scene.FindTemplate("Cats/" + std::to_string(27 + bed)), b);
    }
    if (GameHandler::instance) GameHandler::instance->CheckKennelLayout();
    session_->store().SetInt("Tutorial Watched", 1);
  }

  // Draws the scene both ways; the share of the target the kept frame drew again.
  double DrawBoth() {
    engine::Scene& scene = session_->scene();
    const sdl::Letterbox box = sdl::Letterbox::Fit(kW, kH, scene.camera().screenSize);
    whole_.painter->Paint(scene, box, nullptr);
    kept_.painter->Prepare(scene, nullptr);
    const sdl::Damage damage = kept_.painter->DrawChanged(box);
    return static_cast<double>(damage.pixels) / (kW * kH);
  }

  // Steps `frames` frames, comparing every one; the largest share drawn again.
  double Run(int frames, const std::string& what) {
    double most = 0;
    for (int i = 0; i < frames; ++i) {
      session_->Step(1.0 / 60);
      most = std::max(most, DrawBoth());
      const std::vector<Uint32> a = whole_.Pixels(), b = kept_.Pixels();
      std::size_t differ = 0;
      for (std::size_t p = 0; p < a.size(); ++p) differ += a[p] != b[p];
      if (differ != 0) {
        ADD_FAILURE() << what << ", frame " << i << ": " << differ
                      << " pixels differ from the frame drawn whole";
        return most;
      }
    }
    return most;
  }

  std::unique_ptr<sdl::Runtime> runtime_;
  std::filesystem::path data_;
  std::unique_ptr<scene::GameSession> session_;
  Canvas whole_, kept_;
};

TEST_F(KeptFrameTest, AnEarningFullBoardIsTheWholeFrameWhileLittleIsDrawnAgain) {
  FillBoard();
  for (int i = 0; i < 120; ++i) session_->Step(1.0 / 60);  // the loading screen goes
  DrawBoth();
  std::int64_t pixels = 0;
  // Two game steps a drawn frame, as the window draws motion that runs by itself.
  for (int i = 0; i < 120; ++i) {
    session_->Step(1.0 / 60);
    session_->Step(1.0 / 60);
    whole_.painter->Paint(session_->scene(),
                          sdl::Letterbox::Fit(kW, kH, session_->scene().camera().screenSize), nullptr);
    kept_.painter->Prepare(session_->scene(), nullptr);
    const sdl::Damage damage =
        kept_.painter->DrawChanged(sdl::Letterbox::Fit(kW, kH, session_->scene().camera().screenSize));
    if (i >= 2) {
      EXPECT_FALSE(damage.full) << "frame " << i;
      pixels += damage.pixels;
    }
    ASSERT_EQ(whole_.Pixels(), kept_.Pixels()) << "frame " << i;
  }
  EXPECT_LT(static_cast<double>(pixels) / (118.0 * kW * kH), 0.4)
      << "four seconds of floaters and pops redraw a small part of the screen";
}

TEST_F(KeptFrameTest, PopUpsOpeningAndClosingAndADraggedPieceDrawAsTheWholeFrame) {
  FillBoard();
  for (int i = 0; i < 120; ++i) session_->Step(1.0 / 60);
  DrawBoth();
  engine::Scene& scene = session_->scene();
  engine::GameObject* popup = scene.Find("Canvas/Popups/SettingsPopUp");
  ASSERT_TRUE(popup);
  popup->SetActive(true);
  Run(60, "the settings pop-up opening");
  popup->SetActive(false);
  Run(30, "the settings pop-up closed");
  // A cat carried across the board, and let go on another bed.
  engine::GameObject* cat = scene.Find("Canvas/Board/Beds/Bed1")->GetChild(0);
  ASSERT_TRUE(cat);
  for (int i = 0; i < 20; ++i) {
    cat->localPosition.x += 6;
    cat->localPosition.y -= 4;
    Run(1, "a cat carried");
  }
}

TEST_F(KeptFrameTest, PicturesThatGoAndComeBackAtTheirSizeDrawAsTheWholeFrame) {
  FillBoard();
  for (int i = 0; i < 120; ++i) session_->Step(1.0 / 60);
  DrawBoth();
  engine::Scene& scene = session_->scene();
  // As a floater does between two ticks: the frame drawn whole takes them as new again.
  for (const char* bed : {"Bed2", "Bed7"}) {
    engine::GameObject* badge =
        scene.Find(std::string("Canvas/Board/Beds/") + bed)->GetChild(0)->GetChild(0)->GetChild(0);
    ASSERT_TRUE(badge);
    badge->SetActive(false);
    Run(2, "a badge hidden");
    badge->SetActive(true);
    Run(2, "a badge shown again");
  }
}

}  // namespace
