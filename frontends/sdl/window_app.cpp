#include "frontends/sdl/window_app.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include "frontends/sdl/audio_player.h"
#include "frontends/sdl/fixed_step.h"
#include "frontends/sdl/input_script.h"
#include "frontends/sdl/offscreen.h"
#include "frontends/sdl/pointer_input.h"

namespace sdl {
namespace {

constexpr double kStep = 1.0 / 60;
constexpr int kMaxStepsPerFrame = 5;

// The window, its renderer and what follows the window's size.
class Window {
 public:
  Window(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {}
  ~Window() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
  }
  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }

  // Letterbox in renderer pixels, and the factor from window to renderer pixels.
  void Measure(engine::Vec2 logical) {
    int ow = 0, oh = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    SDL_GetWindowSize(window_, &ww, &wh);
    box = Letterbox::Fit(ow, oh, logical);
    pixelRatio = ww > 0 ? static_cast<float>(ow) / ww : 1;
    windowSize = {static_cast<float>(ww), static_cast<float>(wh)};
  }
  engine::Vec2 ToLogical(float windowX, float windowY) const {
    return box.WindowToLogical({windowX * pixelRatio, windowY * pixelRatio});
  }
  engine::Vec2 ToWindow(engine::Vec2 logical) const {
    const engine::Vec2 p = box.LogicalToWindow(logical);
    return {p.x / pixelRatio, p.y / pixelRatio};
  }

  Letterbox box;
  float pixelRatio = 1;
  engine::Vec2 windowSize;

 private:
  SDL_Window* window_;
  SDL_Renderer* renderer_;
};

// Feeds scripted steps into SDL's event queue, so they take the same path as a player's.
class ScriptPlayer {
 public:
  ScriptPlayer(std::vector<ScriptStep> steps, const WindowDef& def) : steps_(std::move(steps)), def_(def) {}

  // Queues the events due at `now`; steps that read the screen wait for `AfterPaint`.
  void Due(double now, const Window& w) {
    while (next_ < steps_.size() && steps_[next_].at <= now) {
      const ScriptStep& s = steps_[next_++];
      SDL_Event e{};
      const engine::Vec2 p = w.ToWindow(s.point);
      if (s.action == "down" || s.action == "up") {
        e.type = s.action == "down" ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<Sint32>(p.x);
        e.button.y = static_cast<Sint32>(p.y);
        e.button.windowID = SDL_GetWindowID(w.window());
        SDL_PushEvent(&e);
      } else if (s.action == "move") {
        e.type = SDL_MOUSEMOTION;
        e.motion.state = SDL_BUTTON_LMASK;
        e.motion.x = static_cast<Sint32>(p.x);
        e.motion.y = static_cast<Sint32>(p.y);
        e.motion.windowID = SDL_GetWindowID(w.window());
        SDL_PushEvent(&e);
      } else if (s.action == "key") {
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDL_GetKeyFromName(s.key.c_str());
        SDL_PushEvent(&e);
        e.type = SDL_KEYUP;
        SDL_PushEvent(&e);
      } else if (s.action == "quit") {
        e.type = SDL_QUIT;
        SDL_PushEvent(&e);
      } else {
        afterPaint_.push_back(s);
      }
    }
  }

  // Screenshots and state dumps of the frame just drawn.
  void AfterPaint(const Window& w) {
    for (const ScriptStep& s : afterPaint_) {
      if (s.action == "state") {
        if (def_.writeState) def_.writeState(s.path);
      } else if (s.action == "screenshot") {
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(w.renderer(), &ow, &oh);
        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, ow, oh, 32, SDL_PIXELFORMAT_ARGB8888);
        std::string error;
        if (shot && SDL_RenderReadPixels(w.renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                         shot->pitch) == 0) {
          if (!SavePng(shot, s.path, &error)) spdlog::error("screenshot: {}", error);
        } else {
          spdlog::error("screenshot: {}", SDL_GetError());
        }
        if (shot) SDL_FreeSurface(shot);
      }
    }
    afterPaint_.clear();
  }

 private:
  std::vector<ScriptStep> steps_;
  const WindowDef& def_;
  std::size_t next_ = 0;
  std::vector<ScriptStep> afterPaint_;
};

}  // namespace

int RunWindow(scene::GameSession& session, const WindowDef& def) {
  engine::Scene& scene = session.scene();
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_Window* sdlWindow =
      SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, def.width,
                       def.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!sdlWindow) {
    spdlog::error("cannot open the window: {}", SDL_GetError());
    session.Quit();
    return 1;
  }
  SDL_SetWindowMinimumSize(sdlWindow, 180, 320);
  SDL_Renderer* sdlRenderer =
      SDL_CreateRenderer(sdlWindow, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!sdlRenderer) sdlRenderer = SDL_CreateRenderer(sdlWindow, -1, SDL_RENDERER_SOFTWARE);
  Window window(sdlWindow, sdlRenderer);
  if (!sdlRenderer) {
    spdlog::error("cannot draw into the window: {}", SDL_GetError());
    session.Quit();
    return 1;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(sdlRenderer, &info);
  const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  spdlog::info("window renderer: {}{}", info.name, vsync ? " (vsync)" : "");

  std::string scriptError;
  ScriptPlayer script(
      def.inputScript.empty() ? std::vector<ScriptStep>{} : LoadInputScript(def.inputScript, &scriptError),
      def);
  if (!scriptError.empty()) spdlog::error("input script: {}", scriptError);

  Painter painter(sdlRenderer, def.dirs);
  AudioPlayer audio(def.dirs.sounds);
  PointerInput input;
  FixedStep stepper(kStep, kMaxStepsPerFrame);
  window.Measure(scene.camera().screenSize);
  SDL_StopTextInput();
  bool textInput = false, running = true;
  SDL_FingerID finger = 0;
  bool fingerDown = false;
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();

  auto fingerPoint = [&](const SDL_TouchFingerEvent& f) {
    return window.ToLogical(f.x * window.windowSize.x, f.y * window.windowSize.y);
  };
  while (running) {
    const Uint64 frameStart = SDL_GetPerformanceCounter();
    SDL_Event e;
    if (session.paused()) SDL_WaitEventTimeout(nullptr, 100);
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
          running = false;
          break;
        case SDL_APP_WILLENTERBACKGROUND:
          session.Pause();
          audio.Silence();
          break;
        case SDL_APP_DIDENTERFOREGROUND:
          session.Resume();
          last = SDL_GetPerformanceCounter();
          break;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            window.Measure(scene.camera().screenSize);
            painter.Resized();
          } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            session.Pause();
            audio.Silence();
          } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            session.Resume();
            last = SDL_GetPerformanceCounter();
          }
          break;
        case SDL_MOUSEBUTTONDOWN:
          if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            input.Down(scene, window.ToLogical(e.button.x, e.button.y), painter.items());
          break;
        case SDL_MOUSEMOTION:
          if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
            input.Move(scene, window.ToLogical(e.motion.x, e.motion.y));
          break;
        case SDL_MOUSEBUTTONUP:
          if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            input.Up(scene, window.ToLogical(e.button.x, e.button.y), painter.items());
          break;
        case SDL_FINGERDOWN:
          if (!fingerDown) {
            fingerDown = true;
            finger = e.tfinger.fingerId;
            input.Down(scene, fingerPoint(e.tfinger), painter.items());
          }
          break;
        case SDL_FINGERMOTION:
          if (fingerDown && e.tfinger.fingerId == finger) input.Move(scene, fingerPoint(e.tfinger));
          break;
        case SDL_FINGERUP:
          if (fingerDown && e.tfinger.fingerId == finger) {
            fingerDown = false;
            input.Up(scene, fingerPoint(e.tfinger), painter.items());
          }
          break;
        case SDL_KEYDOWN:
          if (!e.key.repeat) input.Key(scene, SDL_GetKeyName(e.key.keysym.sym), true);
          break;
        case SDL_KEYUP:
          input.Key(scene, SDL_GetKeyName(e.key.keysym.sym), false);
          break;
        case SDL_TEXTINPUT:
          input.Typed(e.text.text);
          break;
        default:
          break;
      }
    }
    if (!running) break;

    const Uint64 now = SDL_GetPerformanceCounter();
    const double elapsed = static_cast<double>(now - last) / frequency;
    last = now;
    if (!session.paused()) {
      const int steps = stepper.Advance(elapsed);
      for (int i = 0; i < steps; ++i) {
        input.BeforeStep(scene);
        session.Step(stepper.step());
      }
    }
    audio.Update(session.audio());
    script.Due(scene.clock().realTime(), window);
    painter.Paint(scene, window.box, &input);
    script.AfterPaint(window);
    SDL_RenderPresent(sdlRenderer);

    if (input.editing() != textInput) {
      textInput = input.editing();
      if (textInput) {
        SDL_StartTextInput();
      } else {
        SDL_StopTextInput();
      }
    }
    if (!vsync) {
      // Without vsync the loop paces itself to about 60 frames a second.
      const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency;
      if (spent < kStep) SDL_Delay(static_cast<Uint32>((kStep - spent) * 1000));
    }
  }
  session.Quit();
  return 0;
}

}  // namespace sdl
