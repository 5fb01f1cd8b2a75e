#include "frontends/sdl/window_app.h"

#include <memory>

#include <SDL.h>
#include <spdlog/spdlog.h>

#include "frontends/sdl/audio_player.h"
#include "frontends/sdl/fixed_step.h"
#include "frontends/sdl/input_script.h"
#include "frontends/sdl/pointer_input.h"
#include "frontends/sdl/scenario_player.h"
#include "frontends/sdl/system_url_opener.h"
#include "frontends/sdl/timed_script_player.h"
#include "frontends/sdl/window.h"

namespace sdl {
namespace {

constexpr int kStepsPerSecond = 60;
constexpr double kStep = 1.0 / kStepsPerSecond;
constexpr int kMaxStepsPerFrame = 5;

}  // namespace

int RunWindow(scene::GameSession& session, const WindowDef& def) {
  engine::Scene& scene = session.scene();
  // A script that cannot be played is refused before the window opens, so a test never waits
  // on a window that does nothing.
  std::vector<ScriptStep> steps;
  std::unique_ptr<ScenarioPlayer> scenario;
  if (!def.inputScript.empty()) {
    std::string error;
    auto loaded = LoadInputScript(def.inputScript, &error);
    if (loaded && loaded->scenario) {
      scenario = std::make_unique<ScenarioPlayer>(session, std::move(*loaded->scenario), kStepsPerSecond);
      if (!def.scriptReplies.empty() && !scenario->WriteRepliesTo(def.scriptReplies, &error)) loaded.reset();
    }
    if (!loaded) {
      spdlog::error("input script: {}", error);
      session.Quit();
      return 1;
    }
    steps = std::move(loaded->steps);
  }
  TimedScriptPlayer timed(std::move(steps), def.writeState);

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
  // The window can open addresses for real (the rating link), while it is open.
  SystemUrlOpener urls;
  session.SetUrlOpener(&urls);
  struct Handback {
    scene::GameSession& session;
    ~Handback() { session.SetUrlOpener(nullptr); }
  } handback{session};
  if (!sdlRenderer) {
    spdlog::error("cannot draw into the window: {}", SDL_GetError());
    session.Quit();
    return 1;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(sdlRenderer, &info);
  const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  spdlog::info("window renderer: {}{}", info.name, vsync ? " (vsync)" : "");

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
    if (scenario) scenario->BeforeEvents(window, painter.items());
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
          // An arrow held down keeps the list gliding; the game hears the first press only.
          input.ScrollKey(SDL_GetKeyName(e.key.keysym.sym), painter.items());
          if (!e.key.repeat) input.Key(scene, SDL_GetKeyName(e.key.keysym.sym), true);
          break;
        case SDL_MOUSEWHEEL:
          if (e.wheel.which != SDL_TOUCH_MOUSEID) {
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
            input.Wheel(scene, window.ToLogical(static_cast<float>(x), static_cast<float>(y)),
                        {flip * static_cast<float>(e.wheel.x), flip * static_cast<float>(e.wheel.y)},
                        painter.items());
          }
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
      int steps = stepper.Advance(elapsed);
      if (scenario) steps = scenario->StepBudget(steps);
      for (int i = 0; i < steps; ++i) {
        input.BeforeStep(scene);
        session.Step(stepper.step());
        if (scenario) scenario->Stepped();
      }
    }
    audio.Update(session.audio());
    timed.Due(scene.clock().realTime(), window);
    painter.Paint(scene, window.box, &input);
    timed.AfterPaint(window);
    if (scenario) scenario->AfterPaint(window);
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
  return scenario && scenario->failed() ? 1 : 0;
}

}  // namespace sdl
