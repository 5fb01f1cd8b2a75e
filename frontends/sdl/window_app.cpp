#include "frontends/sdl/window_app.h"

#include <cmath>
#include <memory>

#include <SDL.h>
#include <SDL_image.h>
#include <spdlog/spdlog.h>

#include "frontends/sdl/audio_player.h"
#include "frontends/sdl/fixed_step.h"
#include "frontends/sdl/frame_signature.h"
#include "frontends/sdl/input_script.h"
#include "frontends/sdl/painter.h"
#include "frontends/sdl/pointer_input.h"
#include "frontends/sdl/redraw_rule.h"
#include "frontends/sdl/renderer_choice.h"
#include "frontends/sdl/scenario_player.h"
#include "frontends/sdl/system_url_opener.h"
#include "frontends/sdl/timed_script_player.h"
#include "frontends/sdl/window.h"
#include "frontends/sdl/window_state.h"

namespace sdl {
namespace {

constexpr int kStepsPerSecond = 60;
constexpr double kStep = 1.0 / kStepsPerSecond;
constexpr int kMaxStepsPerFrame = 5;
// While the game is paused (the window lost the focus) the loop looks for events this often.
constexpr double kPausedWait = 0.1;
// Without the focus at most one frame is drawn this often.
constexpr double kUnfocusedFrameInterval = 0.1;
constexpr SizeLimits kLimits{180, 320};
// Motion that runs by itself (income floaters, pops, glows) is looked at and drawn at most this
// often; for a while after the player's last input every frame is, so what the player does shows
// at the display's rate.
constexpr double kBackgroundInterval = 1.0 / 30;
constexpr double kInputFreshSeconds = 0.5;

// The game's own icon for the window's title bar and task switcher.
void SetIcon(SDL_Window* window, const std::filesystem::path& svg) {
  // The icon is optional: a file that cannot be opened or read leaves the window as it is. The
  // loader does not close the stream, so it is closed here, and SDL keeps its own copy of the
  // surface.
  SDL_RWops* in = SDL_RWFromFile(svg.string().c_str(), "rb");
  SDL_Surface* icon = in ? IMG_LoadSizedSVG_RW(in, 64, 64) : nullptr;
  if (in) SDL_RWclose(in);
  if (!icon) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

// Where the window opens: as it was left when it last closed, else new.
WindowPlacement OpeningPlacement(const WindowDef& def) {
  // A kept placement is fitted to the displays present now, which may differ from those it was
  // saved on. If none can be loaded, the default is used.
  const std::vector<ScreenRect> displays = UsableDisplays();
  if (!def.placementFile.empty())
    if (auto kept = LoadPlacement(def.placementFile)) return FitPlacement(*kept, displays, kLimits);
  return DefaultPlacement(def.width, def.height, displays, kLimits);
}

// Takes a counter reading or the difference of two. Both sides become double before dividing,
// since whole-number division would turn anything under a second into 0.
double Seconds(Uint64 ticks) {
  return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

int RunWindow(scene::GameSession& session, const WindowDef& def) {
  // An imported save starts the game anew in the same session: a new scene.
  engine::Scene* current = &session.scene();
  int restarts = session.restarts();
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
  const WindowPlacement placement = OpeningPlacement(def);
  // Hidden until it is where it belongs, so a window restored to full screen never flashes.
  SDL_Window* sdlWindow =
      SDL_CreateWindow(def.title.c_str(), placement.x ? *placement.x : SDL_WINDOWPOS_CENTERED,
                       placement.y ? *placement.y : SDL_WINDOWPOS_CENTERED, placement.width, placement.height,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (!sdlWindow) {
    spdlog::error("cannot open the window: {}", SDL_GetError());
    session.Quit();
    return 1;
  }
  SDL_SetWindowMinimumSize(sdlWindow, kLimits.minWidth, kLimits.minHeight);
  SetIcon(sdlWindow, def.dirs.sprites / "app_icon.svg");
  if (placement.fullscreen) ToggleFullscreen(sdlWindow);
  SDL_ShowWindow(sdlWindow);
  PlacementTracker placed(placement);
  placed.Observe(sdlWindow);
  SDL_Renderer* sdlRenderer = CreateWindowRenderer(sdlWindow);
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

  // SDL's software renderer draws into the window's own surface, which keeps its pixels: only
  // the rectangles drawn are sent to the display. Other renderers keep the frame in a texture.
  const bool inPlace = info.name && SDL_strcmp(info.name, "software") == 0;
  auto newPainter = [&] {
    auto made = std::make_unique<Painter>(sdlRenderer, def.dirs);
    made->DrawInPlace(inPlace);
    return made;
  };
  std::unique_ptr<Painter> painterOwned = newPainter();
  auto inputOwned = std::make_unique<PointerInput>();
  AudioPlayer audio(def.dirs.sounds);
  FixedStep stepper(kStep, kMaxStepsPerFrame);
  RedrawRule redraw(kUnfocusedFrameInterval);
  window.Measure(current->camera().screenSize);
  SDL_StopTextInput();
  bool textInput = false, running = true, visible = true;
  SDL_FingerID finger = 0;
  bool fingerDown = false;
  const Uint64 opened = SDL_GetPerformanceCounter();
  Uint64 last = opened;
  // The draw list is built for a frame that is looked at, and before input is handled when the
  // game stepped since (its pointers last until the next step).
  bool itemsStale = true;
  auto items = [&]() -> const std::vector<DrawItem>& {
    if (itemsStale) {
      painterOwned->Prepare(*current, inputOwned.get());
      itemsStale = false;
    }
    return painterOwned->items();
  };
  double lastInput = -1e9, lastLooked = -1e9;

  auto fingerPoint = [&](const SDL_TouchFingerEvent& f) {
    return window.ToLogical(f.x * window.windowSize.x, f.y * window.windowSize.y);
  };
  while (running) {
    if (session.restarts() != restarts) {
      // What was drawn and held belongs to the scene that ended.
      restarts = session.restarts();
      current = &session.scene();
      painterOwned = newPainter();
      inputOwned = std::make_unique<PointerInput>();
      itemsStale = true;
      redraw.Invalidate();
    }
    engine::Scene& scene = *current;
    Painter& painter = *painterOwned;
    PointerInput& input = *inputOwned;
    // Waiting for events leaves SDL's end-of-poll marker in the queue; events a script pushes
    // now would queue behind it and miss this frame.
    SDL_FlushEvent(SDL_POLLSENTINEL);
    if (scenario && scenario->wantsItems()) scenario->BeforeEvents(window, items());
    // A scripted import may have started the game anew.
    if (session.restarts() != restarts) continue;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
          lastInput = Seconds(SDL_GetPerformanceCounter());
          break;
        default:
          break;
      }
      switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
          running = false;
          break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
          // The kept frame is lost with the renderer's target textures.
          painter.Invalidate();
          redraw.Invalidate();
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
          switch (e.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
              window.Measure(scene.camera().screenSize);
              painter.Resized();
              redraw.Invalidate();
              placed.Observe(sdlWindow);
              break;
            case SDL_WINDOWEVENT_MOVED:
              placed.Observe(sdlWindow);
              break;
            case SDL_WINDOWEVENT_EXPOSED:
              redraw.Invalidate();
              break;
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
              visible = true;
              redraw.Invalidate();
              break;
            case SDL_WINDOWEVENT_HIDDEN:
            case SDL_WINDOWEVENT_MINIMIZED:
              visible = false;
              break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
              session.Pause();
              audio.Silence();
              break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
              session.Resume();
              last = SDL_GetPerformanceCounter();
              break;
            default:
              break;
          }
          break;
        case SDL_MOUSEBUTTONDOWN:
          if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            input.Down(scene, window.ToLogical(e.button.x, e.button.y), items());
          break;
        case SDL_MOUSEMOTION:
          if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
            input.Move(scene, window.ToLogical(e.motion.x, e.motion.y));
          break;
        case SDL_MOUSEBUTTONUP:
          if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            input.Up(scene, window.ToLogical(e.button.x, e.button.y), items());
          break;
        case SDL_FINGERDOWN:
          if (!fingerDown) {
            fingerDown = true;
            finger = e.tfinger.fingerId;
            input.Down(scene, fingerPoint(e.tfinger), items());
          }
          break;
        case SDL_FINGERMOTION:
          if (fingerDown && e.tfinger.fingerId == finger) input.Move(scene, fingerPoint(e.tfinger));
          break;
        case SDL_FINGERUP:
          if (fingerDown && e.tfinger.fingerId == finger) {
            fingerDown = false;
            input.Up(scene, fingerPoint(e.tfinger), items());
          }
          break;
        case SDL_KEYDOWN: {
          // The window's own keys never reach the game.
          if (IsFullscreenKey(e.key)) {
            if (!e.key.repeat) placed.ToggleFullscreen(sdlWindow);
            break;
          }
          const std::string name = SDL_GetKeyName(e.key.keysym.sym);
          // An arrow held down keeps the list gliding; the game hears the first press only.
          input.ScrollKey(name, items());
          const bool shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
          if (input.FocusKey(name, shift, e.key.repeat != 0, painter.items())) break;
          if (!e.key.repeat) input.Key(scene, name, true);
          break;
        }
        case SDL_MOUSEWHEEL:
          if (e.wheel.which != SDL_TOUCH_MOUSEID) {
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
            input.Wheel(scene, window.ToLogical(static_cast<float>(x), static_cast<float>(y)),
                        {flip * static_cast<float>(e.wheel.x), flip * static_cast<float>(e.wheel.y)},
                        items());
          }
          break;
        case SDL_KEYUP:
          input.Key(scene, SDL_GetKeyName(e.key.keysym.sym), false);
          break;
        case SDL_TEXTINPUT:
          input.Typed(e.text.text);
          break;
        case SDL_DROPFILE:
          // A save file dropped on the window is offered for import (the game asks first).
          if (e.drop.file) {
            session.OfferSaveFileAt(e.drop.file);
            SDL_free(e.drop.file);
          }
          break;
        default:
          break;
      }
    }
    // The quit confirmation's "Quit" closes as the window's close does.
    if (!running || session.quitRequested()) break;

    const Uint64 now = SDL_GetPerformanceCounter();
    const double elapsed = Seconds(now - last);
    last = now;
    if (!session.paused()) {
      int steps = stepper.Advance(elapsed);
      if (scenario) steps = scenario->StepBudget(steps);
      for (int i = 0; i < steps && session.restarts() == restarts; ++i) {
        input.BeforeStep(scene);
        session.Step(stepper.step());
        itemsStale = true;
        if (scenario) scenario->Stepped();
      }
    }
    if (session.restarts() != restarts) continue;
    if (session.quitRequested()) break;
    audio.Update(session.audio());
    timed.Due(scene.clock().realTime(), window);

    // The game steps at its rate; a frame is drawn only when its picture changed.
    if (window.Remeasure(scene.camera().screenSize)) {
      painter.Resized();
      redraw.Invalidate();
    }
    const bool required =
        window.framesDrawn == 0 || timed.wantsFrame() || (scenario && scenario->wantsFrame());
    const bool focused = (SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_INPUT_FOCUS) != 0;
    const double wall = Seconds(SDL_GetPerformanceCounter());
    const bool look = required || redraw.stale() || wall - lastInput < kInputFreshSeconds ||
                      wall - lastLooked >= kBackgroundInterval - 0.002;
    FrameSignature frame;
    if (look) {
      lastLooked = wall;
      items();
      frame = SignatureOf(painter.items(), painter.overlay());
    }
    if (look && redraw.ShouldDraw(frame, wall, focused, visible, required)) {
      // Only what changed is drawn into the kept frame, which is then shown.
      if (!def.keepFrames) painter.Invalidate();
      // An exposed or shown window shows the whole frame again, drawn or kept.
      const bool showWhole = redraw.stale();
      const Damage damage = painter.DrawChanged(window.box);
      ++window.framesDrawn;
      if (damage.full) ++window.wholeFramesDrawn;
      window.pixelsDrawn += damage.pixels;
      window.lastWhole = damage.full;
      window.lastRects = damage.rects;
      timed.AfterPaint(window);
      if (scenario) scenario->AfterPaint(window);
      if (inPlace && !showWhole && !damage.full) {
        SDL_RenderFlush(sdlRenderer);
        if (!damage.rects.empty())
          SDL_UpdateWindowSurfaceRects(sdlWindow, damage.rects.data(), static_cast<int>(damage.rects.size()));
      } else {
        SDL_RenderPresent(sdlRenderer);
      }
      redraw.Drawn(frame, wall);
    }

    if (input.editing() != textInput) {
      textInput = input.editing();
      if (textInput) {
        SDL_StartTextInput();
      } else {
        SDL_StopTextInput();
      }
    }
    // The loop sleeps until the next game step is due, waking at once for input. (A frame shown
    // with vsync may have waited for the display already; not every driver does.)
    const double due = session.paused()
                           ? kPausedWait
                           : kStep - stepper.carry() - Seconds(SDL_GetPerformanceCounter() - last);
    if (due > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(due * 1000)));
  }
  if (!def.placementFile.empty()) {
    std::string error;
    if (!SavePlacement(def.placementFile, placed.Current(sdlWindow), &error))
      spdlog::warn("the window's place is not kept: {}", error);
  }
  spdlog::info("window drew {} frames in {:.1f} s", window.framesDrawn,
               Seconds(SDL_GetPerformanceCounter() - opened));
  session.Quit();
  return scenario && scenario->failed() ? 1 : 0;
}

}  // namespace sdl
