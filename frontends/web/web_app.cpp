/*
 * Turns the browser's animation frames, input events and page visibility changes into calls on one
 * game session, and draws the result into the page's canvas. Each frame handles the queued events,
 * follows the canvas size, runs the due steps, updates the sound and prepares the picture, which
 * is presented only if the redraw rule asks for it. All state sits in one heap object that the
 * driver's callbacks refer to, while the driver owns the session and may replace it. Whatever was
 * built for an earlier scene must then be rebuilt before the next frame uses it.
 */
#include "frontends/web/web_app.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <spdlog/spdlog.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include "frontends/sdl/audio_player.h"
#include "frontends/sdl/fixed_step.h"
#include "frontends/sdl/frame_signature.h"
#include "frontends/sdl/offscreen.h"
#include "frontends/sdl/pointer_input.h"
#include "frontends/sdl/redraw_rule.h"
#include "frontends/sdl/renderer_choice.h"
#include "frontends/sdl/window.h"
#include "platform/app/save_file_port.h"
#include "platform/web/browser_page.h"
#include "platform/web/browser_url_opener.h"

namespace web {
namespace {

constexpr int kStepsPerSecond = 60;
constexpr double kStep = 1.0 / kStepsPerSecond;
// Five steps are 5/60 s, about 83 ms of game time.
constexpr int kMaxStepsPerFrame = 5;

double NowSeconds() { return emscripten_get_now() / 1000.0; }

// The canvas's size on the page in CSS pixels (the page lays it out to fill the viewport).
engine::Vec2 CanvasCssSize() {
  // The zeros remain if the element cannot be measured; the constructor then falls back to 540 x
  // 960, and FollowCanvasSize ignores any size below one pixel.
  double w = 0, h = 0;
  emscripten_get_element_css_size("#canvas", &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

// Saves the player carries in and out of the page: an export is a download, an import the browser's
// file picker (the chosen file is offered to whichever session then plays).
class BrowserSaveFiles final : public app::SaveFilePort {
 public:
  explicit BrowserSaveFiles(std::function<scene::GameSession&()> session) : session_(std::move(session)) {}
  bool Deliver(const std::string& fileName, const std::string& text, std::string& where,
               std::string&) override {
    OfferDownload(fileName, text);
    where = "your browser's downloads as " + fileName;
    return true;
  }
  bool PickForImport() override {
    // Returns before a file is chosen. The callback keeps `this`, so this object must outlive the
    // picker, and it asks for the session only when the file arrives.
    PickFile(".purrmerge,application/json", "/imports",
             [this](const std::filesystem::path& file) { session_().OfferSaveFileAt(file); });
    return true;
  }
  bool HasPicker() const override { return true; }

 private:
  // A function and not a reference, because the driver can replace the session while this object
  // lives on.
  std::function<scene::GameSession&()> session_;
};

}  // namespace

// Members are destroyed in reverse order, so the painter goes before the window whose renderer it
// was given.
struct WebApp::Parts {
  WebAppDef def;
  headless::Driver driver;
  SDL_Window* sdlWindow = nullptr;
  std::unique_ptr<sdl::Window> window;
  std::unique_ptr<sdl::Painter> painter;
  std::unique_ptr<sdl::AudioPlayer> audio;
  std::unique_ptr<sdl::Offscreen> offscreen;
  std::unique_ptr<sdl::PointerInput> input = std::make_unique<sdl::PointerInput>();
  sdl::FixedStep stepper{kStep, kMaxStepsPerFrame};
  sdl::RedrawRule redraw;
  BrowserUrlOpener urls;
  engine::Vec2 cssSize;
  // Meaningful only while `fingerDown` is true.
  SDL_FingerID finger = 0;
  bool fingerDown = false;
  bool textInput = false;
  bool hidden = false;
  bool announced = false;
  // After the driver's quit or kill: the game is over, the page shows its last frame.
  bool stopped = false;
  // In seconds, when the clock was last read for stepping; the next frame's elapsed time counts
  // from here.
  double last = 0;
  double hiddenAt = 0;
  // The session's restarts (an imported save starts a new scene) seen by the drawing.
  int restarts = 0;
  BrowserSaveFiles saveFiles{[this]() -> scene::GameSession& { return session(); }};

  Parts(std::unique_ptr<scene::GameSession> session, WebAppDef d)
      : def(std::move(d)), driver(std::move(session), kStepsPerSecond) {}

  scene::GameSession& session() { return driver.session(); }
  engine::Scene& scene() { return session().scene(); }

  // What the drawing and the input kept points into the old scene.
  void ForgetScene(scene::GameSession& s) {
    // Not rebuilt here: the screenshot and label callbacks create it again when next asked.
    offscreen.reset();
    painter = std::make_unique<sdl::Painter>(window->renderer(), def.dirs);
    input = std::make_unique<sdl::PointerInput>();
    window->Measure(s.scene().camera().screenSize);
    // The session may be a new object that was never given these ports, so they are set again.
    s.SetUrlOpener(&urls);
    s.SetSaveFilePort(&saveFiles);
    // Remembering the count keeps Frame from rebuilding everything again for the same restart.
    restarts = s.restarts();
    redraw.Invalidate();
  }

  void FollowCanvasSize() {
    const engine::Vec2 css = CanvasCssSize();
    // Sizes are compared before they are cut to whole pixels, so going from 412.2 to 412.7 still
    // measures anew although SDL gets 412 both times.
    if (css.x < 1 || css.y < 1 || (css.x == cssSize.x && css.y == cssSize.y)) return;
    cssSize = css;
    // With high-density pixels allowed, SDL backs the canvas with device pixels: sharp text.
    SDL_SetWindowSize(sdlWindow, static_cast<int>(css.x), static_cast<int>(css.y));
    // Must follow the resize, so that the new window size is measured, and needs the painter to
    // exist already.
    window->Measure(scene().camera().screenSize);
    painter->Resized();
    redraw.Invalidate();
  }

  engine::Vec2 FingerPoint(const SDL_TouchFingerEvent& f) const {
    // SDL reports touches as fractions of the window: 0.5 in a window 400 wide becomes 200 before
    // the mapping to logical coordinates.
    return window->ToLogical(f.x * window->windowSize.x, f.y * window->windowSize.y);
  }

  void HandleEvent(const SDL_Event& e) {
    engine::Scene& s = scene();
    // These are the items of the last Prepare, so a press is matched against the picture laid out
    // before this frame's steps.
    const auto& items = painter->items();
    switch (e.type) {
      case SDL_MOUSEBUTTONDOWN:
        // SDL also reports touches as mouse events under this id; skipping them keeps one tap from
        // pressing twice.
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          input->Down(s, window->ToLogical(e.button.x, e.button.y), items);
        break;
      case SDL_MOUSEMOTION:
        // Motion counts only with the left button held, so plain hovering never reaches the input.
        if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
          input->Move(s, window->ToLogical(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          input->Up(s, window->ToLogical(e.button.x, e.button.y), items);
        break;
      case SDL_FINGERDOWN:
        // One finger at a time: others are ignored until the first one lifts, and their motion and
        // release fail the id checks below.
        if (!fingerDown) {
          fingerDown = true;
          finger = e.tfinger.fingerId;
          input->Down(s, FingerPoint(e.tfinger), items);
        }
        break;
      case SDL_FINGERMOTION:
        if (fingerDown && e.tfinger.fingerId == finger) input->Move(s, FingerPoint(e.tfinger));
        break;
      case SDL_FINGERUP:
        if (fingerDown && e.tfinger.fingerId == finger) {
          fingerDown = false;
          input->Up(s, FingerPoint(e.tfinger), items);
        }
        break;
      case SDL_KEYDOWN: {
        const std::string name = SDL_GetKeyName(e.key.keysym.sym);
        // Scrolling sees held-key repeats too. The focus handling comes next and may consume the
        // key; what is left reaches the game on the first press only.
        input->ScrollKey(name, items);
        const bool shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
        if (input->FocusKey(name, shift, e.key.repeat != 0, items)) break;
        if (!e.key.repeat) input->Key(s, name, true);
        break;
      }
      case SDL_KEYUP:
        input->Key(s, SDL_GetKeyName(e.key.keysym.sym), false);
        break;
      case SDL_MOUSEWHEEL:
        if (e.wheel.which != SDL_TOUCH_MOUSEID) {
          int x = 0, y = 0;
          // The pointer's place is asked for separately, since the wheel event is read here only
          // for its amounts.
          SDL_GetMouseState(&x, &y);
          // Undoes a reversed scroll direction: a flipped y of 1 is passed on as -1.
          const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
          input->Wheel(s, window->ToLogical(static_cast<float>(x), static_cast<float>(y)),
                       {flip * static_cast<float>(e.wheel.x), flip * static_cast<float>(e.wheel.y)}, items);
        }
        break;
      case SDL_TEXTINPUT:
        input->Typed(e.text.text);
        break;
      default:
        break;
    }
  }
};

WebApp::WebApp(std::unique_ptr<scene::GameSession> session, WebAppDef def)
    : parts_(std::make_unique<Parts>(std::move(session), std::move(def))) {
  Parts& p = *parts_;
  // SDL reads this hint when a texture is created, so it has to be set before the painter exists.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  const engine::Vec2 css = CanvasCssSize();
  p.sdlWindow = SDL_CreateWindow("Purrmerge", 0, 0, css.x > 0 ? static_cast<int>(css.x) : 540,
                                 css.y > 0 ? static_cast<int>(css.y) : 960,
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  // Returning early leaves the painter null, which is what ok() reports and Frame checks.
  if (!p.sdlWindow) {
    spdlog::error("cannot use the canvas: {}", SDL_GetError());
    return;
  }
  SDL_Renderer* renderer = sdl::CreateWindowRenderer(p.sdlWindow);
  p.window = std::make_unique<sdl::Window>(p.sdlWindow, renderer);
  if (!renderer) {
    spdlog::error("cannot draw into the canvas: {}", SDL_GetError());
    return;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  spdlog::info("page renderer: {}", info.name ? info.name : "unknown");
  p.painter = std::make_unique<sdl::Painter>(renderer, p.def.dirs);
  p.audio = std::make_unique<sdl::AudioPlayer>(p.def.dirs.sounds);
  p.window->Measure(p.scene().camera().screenSize);
  p.FollowCanvasSize();
  // SDL may begin with text input on; this matches `textInput` being false, as Frame acts only on
  // a change.
  SDL_StopTextInput();
  p.session().SetUrlOpener(&p.urls);
  p.session().SetSaveFilePort(&p.saveFiles);
  // Capturing `p` by reference works because the Parts object stays at one heap address as long as
  // this WebApp lives.
  p.driver.SetScreenshotter([&p](const std::string& path, int& w, int& h, std::string& error) {
    if (!p.offscreen) p.offscreen = std::make_unique<sdl::Offscreen>(p.def.dirs);
    if (!p.offscreen->Save(p.scene(), path, &error)) return false;
    w = p.offscreen->width();
    h = p.offscreen->height();
    return true;
  });
  p.driver.SetLabelReporter([&p](nlohmann::json& labels, std::string& error) {
    if (!p.offscreen) p.offscreen = std::make_unique<sdl::Offscreen>(p.def.dirs);
    if (!p.offscreen->ok()) {
      error = "no software renderer to lay the labels out";
      return false;
    }
    labels = p.offscreen->Labels(p.scene());
    return true;
  });
  p.driver.OnNewSession([&p](scene::GameSession& s) { p.ForgetScene(s); });
  // Without this the first frame would count all the time since the clock's zero as elapsed.
  p.last = NowSeconds();
}

// Defined here because the unique_ptr can delete Parts only where the type is complete.
WebApp::~WebApp() = default;

bool WebApp::ok() const { return parts_->painter != nullptr; }

void WebApp::Frame() {
  Parts& p = *parts_;
  if (!p.painter || p.stopped) return;
  const double began = emscripten_get_now();
  SDL_Event e;
  while (SDL_PollEvent(&e)) p.HandleEvent(e);
  p.FollowCanvasSize();

  scene::GameSession& session = p.session();
  // Checked after the events and before the steps, so a restart already made is caught before the
  // scene is stepped.
  if (session.restarts() != p.restarts) p.ForgetScene(session);
  const double now = NowSeconds();
  const double elapsed = now - p.last;
  // Updated even when paused or automated, so that time is not made up by extra steps later.
  p.last = now;
  if (!p.def.automation && !session.paused() && !session.quitRequested()) {
    const int steps = p.stepper.Advance(elapsed);
    // A step may itself restart the session. The remaining steps are then dropped, because the
    // input still belongs to the old scene.
    for (int i = 0; i < steps && session.restarts() == p.restarts; ++i) {
      p.input->BeforeStep(p.scene());
      session.Step(p.stepper.step());
    }
  }
  p.audio->Update(session.audio());

  if (p.window->Remeasure(p.scene().camera().screenSize)) {
    p.painter->Resized();
    p.redraw.Invalidate();
  }
  // Runs even when nothing gets drawn: the signature below and the next frame's events both need
  // fresh items.
  p.painter->Prepare(p.scene(), p.input.get());
  const sdl::FrameSignature frame = sdl::SignatureOf(p.painter->items(), p.painter->overlay());
  if (p.redraw.ShouldDraw(frame, now, true, !p.hidden, p.window->framesDrawn == 0)) {
    p.painter->Draw(p.window->box);
    ++p.window->framesDrawn;
    SDL_RenderPresent(p.window->renderer());
    p.redraw.Drawn(frame, now);
    // The page is told once, after the first picture has been presented; its hook is optional.
    if (!p.announced) {
      p.announced = true;
      EM_ASM({
        if (Module.purrmergeFirstFrame) Module.purrmergeFirstFrame();
      });
    }
  }
  // Switches only when editing begins or ends, not on every frame.
  if (p.input->editing() != p.textInput) {
    p.textInput = p.input->editing();
    if (p.textInput) {
      SDL_StartTextInput();
    } else {
      SDL_StopTextInput();
    }
  }
  // The benchmark collects each frame's time when it asks for them (an array on the page).
  EM_ASM(
      {
        if (Module.purrmergeFrameMs) Module.purrmergeFrameMs.push($0);
      },
      emscripten_get_now() - began);
}

void WebApp::PageHidden(bool hidden) {
  Parts& p = *parts_;
  // A repeated notice is ignored, so `hiddenAt` keeps the first moment and each resume follows one
  // pause.
  if (hidden == p.hidden) return;
  p.hidden = hidden;
  scene::GameSession& session = p.session();
  if (hidden) {
    p.hiddenAt = NowSeconds();
    const store::FlushResult saved = session.Pause();
    if (!saved.durable) spdlog::warn("the pause save did not reach storage: {}", saved.error);
    // The audio is missing if the constructor gave up early, yet the page can still call this.
    if (p.audio) p.audio->Silence();
    // Comes after the pause save, so that the copy includes it.
    SyncDataFolder();
    return;
  }
  // The browser's clock went on while the page was away; the game's clock follows it (the driver's
  // virtual clock does not: there, time runs only when asked).
  if (!p.def.automation) session.wallClock().Advance(NowSeconds() - p.hiddenAt);
  session.Resume();
  // The time away went to the wall clock above; hidden at 100 s and shown at 130 s, the next frame
  // counts from 130 and does not step through those 30 s.
  p.last = NowSeconds();
  p.redraw.Invalidate();
}

std::string WebApp::Drive(const std::string& line) {
  Parts& p = *parts_;
  headless::DriverExit exit = headless::DriverExit::None;
  std::string reply = p.driver.Handle(line, exit);
  // Any command may have changed the scene, so the next frame is drawn regardless of the last
  // signature.
  p.redraw.Invalidate();
  if (exit == headless::DriverExit::Kill) {
    // As a crash: the game stops where it stands, without the quit save.
    p.stopped = true;
    emscripten_cancel_main_loop();
  } else if (exit == headless::DriverExit::Quit || exit == headless::DriverExit::Failed) {
    // The quit command saved already; what it wrote goes to storage.
    p.stopped = true;
    emscripten_cancel_main_loop();
    SyncDataFolder();
  }
  // The reply is returned even when the command ended the game.
  return reply;
}

}  // namespace web
