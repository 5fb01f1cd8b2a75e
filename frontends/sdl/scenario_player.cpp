/*
 * Plays a scripted list of commands in the SDL window, turning clicks, typing, drags and scrolls
 * into SDL events. A handler checks its request and queues phases; a phase pushes its events,
 * waits for game steps, a condition or a paint, and may then complete the reply. The window loop
 * drives this: BeforeEvents starts and ends phases, StepBudget caps the frame's steps, Stepped
 * counts them down and AfterPaint serves phases that need the drawn frame. Nothing starts before
 * the first paint. A failed command ends the script and asks the application to quit.
 */
#include "frontends/sdl/scenario_player.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

#include <spdlog/spdlog.h>

#include "frontends/headless/driver.h"
#include "frontends/headless/request_fields.h"
#include "frontends/headless/state_report.h"
#include "frontends/sdl/pointer_input.h"
#include "platform/engine/utf8.h"

namespace sdl {

using headless::DriverError;
using nlohmann::json;

namespace {

// A reply with no "ok" field counts as failed.
bool Ok(const json& reply) { return reply.value("ok", false) == true; }

// The zeroed event leaves every field the caller does not set at 0, such as timestamps and key
// modifiers.
SDL_Event Plain(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

// The scancode follows from the key through the current keyboard layout, so handlers that read
// either one see the same key.
SDL_Event Key(Uint32 type, SDL_Keycode sym) {
  SDL_Event e = Plain(type);
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = sym;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
  return e;
}

// What a press on the button's object would hit first: its own picture, else a part of it.
const DrawItem* DrawnButton(const std::vector<DrawItem>& items, const engine::GameObject* button) {
  const DrawItem* part = nullptr;
  // Later items are drawn over earlier ones, so walking backwards meets the topmost first.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (it->kind == ItemKind::Sprite || it->alpha <= 0.01f) continue;
    // The object's own picture wins even when a part of it lies on top; the topmost part is only
    // the fallback, returned when the walk finds no picture.
    if (it->object == button) return &*it;
    if (!part && it->button == button) part = &*it;
  }
  return part;
}

// The centre of `drawn` (of what shows of it, when `visible`), where the pointer presses it; an
// error names the object when it is not drawn or another widget covers that point (`reached`
// tells whether the topmost widget there counts as the object).
engine::Vec2 PressPoint(const std::vector<DrawItem>& items, const engine::GameObject* object,
                        const DrawItem* drawn, bool visible,
                        const std::function<bool(const DrawItem&)>& reached) {
  // This must come before `drawn` is read: callers pass on the result of their search unchecked,
  // null included.
  if (!drawn) throw DriverError("\"" + object->Path() + "\" is not on the screen");
  // A box from y 0 to 40 that shows only from 30 to 40 has its centre at 20, where it is hidden;
  // the visible part's centre, 35, can be pressed.
  const engine::Vec2 p = visible ? drawn->VisibleBox().Center() : drawn->box.Center();
  const DrawItem* top = WidgetAt(items, p);
  if (!top || !reached(*top))
    throw DriverError("\"" + object->Path() + "\" is covered by \"" + (top ? top->object->Path() : "") +
                      "\"");
  return p;
}

// The "window" command's reply: what the player sees of the window.
std::int64_t LastPixels(const Window& window) {
  // A whole frame counts the full output, for example 1280 x 720 = 921600 pixels. Otherwise the
  // redrawn rectangles are summed, and pixels where two of them overlap count twice. The cast
  // comes before the product so that it is computed in 64 bits.
  if (window.lastWhole) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(window.renderer(), &w, &h);
    return static_cast<std::int64_t>(w) * h;
  }
  std::int64_t pixels = 0;
  for (const SDL_Rect& r : window.lastRects) pixels += static_cast<std::int64_t>(r.w) * r.h;
  return pixels;
}

// Called once a frame has been painted, so the counters and "lastFrame" include that frame.
json WindowReport(const Window& window) {
  json rects = json::array();
  for (const SDL_Rect& r : window.lastRects) rects.push_back({r.x, r.y, r.w, r.h});
  SDL_Window* w = window.window();
  const Uint32 flags = SDL_GetWindowFlags(w);
  int x = 0, y = 0, width = 0, height = 0, pixelW = 0, pixelH = 0;
  SDL_GetWindowPosition(w, &x, &y);
  SDL_GetWindowSize(w, &width, &height);
  // The window size is in screen units and the output size in pixels; on a high-density display
  // 800 x 600 units may be 1600 x 1200 pixels, so both are reported.
  SDL_GetRendererOutputSize(window.renderer(), &pixelW, &pixelH);
  return {{"ok", true},
          {"framesDrawn", window.framesDrawn},
          {"size", {width, height}},
          {"pixelSize", {pixelW, pixelH}},
          {"position", {x, y}},
          {"fullscreen", (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0},
          {"focused", (flags & SDL_WINDOW_INPUT_FOCUS) != 0},
          {"shown", (flags & SDL_WINDOW_SHOWN) != 0 && (flags & SDL_WINDOW_MINIMIZED) == 0},
          {"wholeFramesDrawn", window.wholeFramesDrawn},
          {"pixelsDrawn", window.pixelsDrawn},
          {"lastFrame", {{"whole", window.lastWhole}, {"pixels", LastPixels(window)}, {"rects", rects}}}};
}

}  // namespace

ScenarioPlayer::ScenarioPlayer(scene::GameSession& session, headless::Scenario scenario, int stepsPerSecond)
    : session_(session), scenario_(std::move(scenario)), stepsPerSecond_(stepsPerSecond) {
  // Reading the store and the scene, and changing them at once, is the same anywhere; the rest
  // is played the window's way.
  headless::AddStoreCommands(commands_, session_);
  headless::AddInspectionCommands(commands_, session_, noScreenshotter_, labelsHeadlessOnly_);
  headless::AddSceneCommands(commands_, session_);
  // The handlers capture `this` and are built once; `own` copies one out by name, or gives an
  // empty handler when the window has no way to play that command.
  auto ways = WindowWays();
  auto own = [&ways](const std::string& name) {
    auto it = std::find_if(ways.begin(), ways.end(), [&](auto& w) { return w.first == name; });
    return it == ways.end() ? Handler() : it->second;
  };
  // The inspection commands already supply these two names, so they are replaced rather than
  // added. The window's versions answer after a paint, so they describe a drawn frame.
  commands_.Replace("state", own("state"));
  commands_.Replace("screenshot", own("screenshot"));
  // The driver's own list names the commands that run the game, with their usage; its
  // handlers are never run here, since they would step the game outside the window's frames.
  headless::CommandTable driverWays;
  headless::DriverExit unused = headless::DriverExit::None;
  std::optional<headless::ReloadRequest> unusedReload;
  headless::AddTimeAndInputCommands(driverWays, session_, stepsPerSecond_);
  headless::AddLifecycleCommands(driverWays, session_, unused, unusedReload);
  // A window handler gets into the table here only if the driver lists a command of the same name.
  // A driver command without one still gets an entry that explains itself, and its name is kept in
  // `unplayable_`.
  for (const headless::Command* c : driverWays.All()) {
    Handler run = own(c->name);
    if (!run) {
      unplayable_.push_back(c->name);
      run = [name = c->name](const json&) -> json {
        throw DriverError("\"" + name + "\" cannot be played in the window yet");
      };
    }
    commands_.Add({c->name, c->usage, c->summary, std::move(run)});
  }
  // With no lines there is nothing to wait for: the script counts as ended from the start and
  // StepBudget lets the game run freely.
  ended_ = scenario_.lines.empty();
}

// An existing file is emptied. False means it could not be opened; `error` may be null.
bool ScenarioPlayer::WriteRepliesTo(const std::filesystem::path& file, std::string* error) {
  replies_.open(file, std::ios::binary | std::ios::trunc);
  if (!replies_ && error) *error = "cannot write the replies to " + file.string();
  return static_cast<bool>(replies_);
}

// Needs `window_`, which is set only during BeforeEvents and AfterPaint, so events are built in
// the handlers and not later. Positions are rounded to whole window units: 99.6 becomes 100.
SDL_Event ScenarioPlayer::Mouse(Uint32 type, engine::Vec2 logical) const {
  const engine::Vec2 p = window_->ToWindow(logical);
  const Uint32 id = SDL_GetWindowID(window_->window());
  SDL_Event e = Plain(type);
  if (type == SDL_MOUSEMOTION) {
    e.motion.windowID = id;
    // A motion says the left button is held, since the moves sent here belong to drags and
    // touches.
    e.motion.state = SDL_BUTTON_LMASK;
    e.motion.x = static_cast<Sint32>(std::lround(p.x));
    e.motion.y = static_cast<Sint32>(std::lround(p.y));
  } else {
    e.button.windowID = id;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<Sint32>(std::lround(p.x));
    e.button.y = static_cast<Sint32>(std::lround(p.y));
  }
  return e;
}

// Handlers that need game steps call this before they queue a phase, so a refused command leaves
// nothing behind. The state, screenshot and window commands skip it because they wait for a paint
// and not for steps.
void ScenarioPlayer::RequireRunning() const {
  // The window runs no game steps while paused, so a wait would never end.
  if (pausedByScript_) throw DriverError("the game is paused in the window; resume it first");
}

std::vector<std::pair<std::string, ScenarioPlayer::Handler>> ScenarioPlayer::WindowWays() {
  std::vector<std::pair<std::string, Handler>> ways;
  ways.emplace_back("advance", [this](const json& request) -> json {
    // Rounded to the nearest step: at 60 steps a second, 0.5 s is 30 steps, while 0.001 s is 0.06
    // and gives none. With none no phase is queued and the command ends at once with the current
    // time.
    const long long steps = std::llround(headless::AdvanceSeconds(request) * stepsPerSecond_);
    RequireRunning();
    if (steps > 0)
      Then(Wait(steps, [this](json& reply) { reply["time"] = session_.scene().clock().realTime(); }));
    return {{"ok", true}, {"time", session_.scene().clock().realTime()}};
  });
  ways.emplace_back("click", [this](const json& request) -> json {
    // The checks on the button run before anything is queued, and `items_` is the list handed to
    // BeforeEvents, so the point matches what that call was given.
    const engine::GameObject* object = headless::PressableButton(session_, request).gameObject();
    RequireRunning();
    // The middle of what shows of it (a row cut by its list's window shows only part).
    const engine::Vec2 p = PressPoint(*items_, object, DrawnButton(*items_, object), true,
                                      [object](const DrawItem& top) { return top.button == object; });
    // Pressed and released within one frame's events, as a quick click is.
    Then(Send({Mouse(SDL_MOUSEBUTTONDOWN, p), Mouse(SDL_MOUSEBUTTONUP, p)}, 0));
    return {{"ok", true}};
  });
  ways.emplace_back("choose", [this](const json& request) -> json {
    const auto [dropdown, option] = headless::ChoosableOption(session_, request);
    RequireRunning();
    const engine::GameObject* object = dropdown->gameObject();
    // The loop does not stop at the first match, so the item drawn last, the topmost, is kept.
    // With no match it stays null and PressPoint reports the object as not on the screen.
    const DrawItem* drawn = nullptr;
    for (const DrawItem& item : *items_)
      if (item.object == object && item.kind == ItemKind::Dropdown) drawn = &item;
    const engine::Vec2 p = PressPoint(*items_, object, drawn, false,
                                      [object](const DrawItem& top) { return top.object == object; });
    // A click opens the list below the field, one field's height per option; a click on the
    // option chooses it.
    const engine::Vec2 at{p.x, p.y + drawn->box.h * static_cast<float>(option + 1)};
    // The option's point counts from the centre of the whole field: with the centre at y 100 and a
    // height of 30, option 0 is at 130 and option 2 at 190. The opening click is a phase of its
    // own, so the list can open before the second click is sent.
    Then(Send({Mouse(SDL_MOUSEBUTTONDOWN, p), Mouse(SDL_MOUSEBUTTONUP, p)}, 1));
    Then(Send({Mouse(SDL_MOUSEBUTTONDOWN, at), Mouse(SDL_MOUSEBUTTONUP, at)}, 1));
    // Choosing may destroy the drop-down, so its handle is looked up again afterwards; the value
    // is null if the object or the component has gone.
    Then(Wait(0, [h = object->handle()](json& reply) {
      const engine::GameObject* o = h.get();
      const auto* d = o ? o->GetComponent<engine::Dropdown>() : nullptr;
      reply["value"] = d ? json(d->value()) : json(nullptr);
    }));
    return {{"ok", true}};
  });
  ways.emplace_back("tap", [this](const json& request) -> json {
    engine::GameObject& object = headless::ObjectAt(session_, request, "path");
    RequireRunning();
    const engine::Vec2 p = headless::ScreenPointOf(session_, object);
    // Press and release are separate phases with a game step after each, so the game runs while
    // the button is down, unlike in "click".
    Then(Send({Mouse(SDL_MOUSEBUTTONDOWN, p)}, 1));
    Then(Send({Mouse(SDL_MOUSEBUTTONUP, p)}, 1));
    return {{"ok", true}};
  });
  ways.emplace_back("drag", [this](const json& request) -> json {
    engine::GameObject& from = headless::DragEnd(session_, headless::Need(request, "from"));
    engine::GameObject& to = headless::DragEnd(session_, headless::Need(request, "to"));
    RequireRunning();
    const engine::Vec2 start = headless::ScreenPointOf(session_, from),
                       end = headless::ScreenPointOf(session_, to);
    Then(Send({Mouse(SDL_MOUSEBUTTONDOWN, start)}, 1));
    // The fraction ends at exactly 1, so the last move reaches `end` before the release. With 4
    // move frames the pointer would stop at 0.25, 0.5, 0.75 and 1 of the way, one step apart.
    for (int i = 1; i <= headless::kDragMoveFrames; ++i) {
      const float k = static_cast<float>(i) / headless::kDragMoveFrames;
      Then(Send({Mouse(SDL_MOUSEMOTION, start + (end - start) * k)}, 1));
    }
    Then(Send({Mouse(SDL_MOUSEBUTTONUP, end)}, 1));
    return {{"ok", true}};
  });
  ways.emplace_back("touch", [this](const json& request) -> json {
    const headless::TouchPhase phase = headless::TouchPhaseOf(request);
    // A touch spans several commands, so `touchDown_` and `touchAt_` outlive this one. A move or
    // an up needs an earlier down, and an up takes no position of its own: it lets go where the
    // touch last was.
    if (phase != headless::TouchPhase::Down && !touchDown_)
      throw DriverError("no touch is down: start one with \"phase\":\"down\"");
    if (phase != headless::TouchPhase::Up)
      touchAt_ = headless::TouchPoint(session_, headless::Need(request, "at"));
    RequireRunning();
    const Uint32 type = phase == headless::TouchPhase::Down   ? SDL_MOUSEBUTTONDOWN
                        : phase == headless::TouchPhase::Move ? SDL_MOUSEMOTION
                                                              : SDL_MOUSEBUTTONUP;
    // Set after RequireRunning, so a touch refused because of a pause does not change whether one
    // is down.
    touchDown_ = phase != headless::TouchPhase::Up;
    Then(Send({Mouse(type, touchAt_)}, 1));
    return {{"ok", true}};
  });
  ways.emplace_back("type", [this](const json& request) -> json {
    engine::InputField& field = headless::EditableField(session_, request);
    const std::string text = headless::TypedText(request);
    RequireRunning();
    const engine::GameObject* object = field.gameObject();
    const engine::Vec2 p = PressPoint(*items_, object, DrawnButton(*items_, object), false,
                                      [object](const DrawItem& top) { return top.object == object; });
    // A click gives the field the focus, the text arrives as the keyboard's text input (in
    // pieces that fit one event, never splitting a character), and Return ends the edit.
    std::vector<SDL_Event> events = {Mouse(SDL_MOUSEBUTTONDOWN, p), Mouse(SDL_MOUSEBUTTONUP, p)};
    if (headless::ReplacesText(request)) {
      // One Backspace a character of what the field holds, as a player clears it.
      const std::string& old = field.text();
      // Steps by whole characters and not by bytes: "né" is three bytes in UTF-8 but gets two
      // Backspaces.
      for (std::size_t at = 0; at < old.size();
           at += engine::Utf8PrefixBytes(std::string_view(old).substr(at), 1)) {
        events.push_back(Key(SDL_KEYDOWN, SDLK_BACKSPACE));
        events.push_back(Key(SDL_KEYUP, SDLK_BACKSPACE));
      }
    }
    // One byte of the event's buffer is reserved for the closing zero.
    constexpr std::size_t kPiece = sizeof(SDL_TextInputEvent::text) - 1;
    for (std::size_t at = 0; at < text.size();) {
      // The piece is shortened while the byte after it is a UTF-8 continuation byte. If 31 bytes
      // fit and a two-byte character starts at offset 30, the piece ends at 30 and the character
      // opens the next one. Stopping at 1 keeps the loop moving forward even on malformed text.
      std::size_t n = std::min(kPiece, text.size() - at);
      while (n > 1 && at + n < text.size() && (static_cast<unsigned char>(text[at + n]) & 0xC0) == 0x80) --n;
      SDL_Event e = Plain(SDL_TEXTINPUT);
      e.text.windowID = SDL_GetWindowID(window_->window());
      text.copy(e.text.text, n, at);
      e.text.text[n] = '\0';
      events.push_back(e);
      at += n;
    }
    events.push_back(Key(SDL_KEYDOWN, SDLK_RETURN));
    events.push_back(Key(SDL_KEYUP, SDLK_RETURN));
    // Click, Backspaces, text and Return go into the queue together in this order, with no game
    // step asked for between them.
    Then(Send(std::move(events), 0));
    // The field is read only while the handle still finds its object, because ending the edit may
    // have destroyed it; the reply then has no "text".
    Then(Wait(0, [&field, h = object->handle()](json& reply) {
      if (h.get()) reply["text"] = field.text();
    }));
    return {{"ok", true}};
  });
  ways.emplace_back("scroll", [this](const json& request) -> json {
    engine::ScrollView& view = headless::ScrollViewAt(session_, request);
    const engine::Vec2 by = headless::ScrollDistance(request);
    RequireRunning();
    const auto strokes = headless::ScrollStrokes(session_, view, by);
    if (!strokes.empty()) {
      // Only the start of the first stroke is tested for being covered; later strokes are sent
      // without another test.
      const DrawItem* top = WidgetAt(*items_, strokes.front().from);
      if (!top || top->scroll != &view)
        throw DriverError("\"" + view.gameObject()->Path() + "\" is covered by \"" +
                          (top ? top->object->Path() : "") + "\"");
    }
    // The driver's strokes as mouse drags: press, move, rest, let go.
    for (const headless::ScrollStroke& stroke : strokes) {
      Then(Send({Mouse(SDL_MOUSEBUTTONDOWN, stroke.from)}, 1));
      for (int i = 1; i <= headless::kDragMoveFrames; ++i) {
        const float k = static_cast<float>(i) / headless::kDragMoveFrames;
        Then(Send({Mouse(SDL_MOUSEMOTION, stroke.from + (stroke.to - stroke.from) * k)}, 1));
      }
      // A phase without events: the pointer rests, still pressed, while these steps run.
      Then(Send({}, headless::kScrollHoldFrames));
      Then(Send({Mouse(SDL_MOUSEBUTTONUP, stroke.to)}, 1));
    }
    // Taken before any stroke has played. It is the final answer when there is nothing to scroll;
    // otherwise the last phase overwrites it with where the view ended up.
    json reply = headless::ScrollReply(view);
    reply["ok"] = true;
    if (strokes.empty()) return reply;
    // The strokes take many frames and the view may be destroyed meanwhile, so it is held by a
    // reference that can be tested. Its loss turns the reply into a failure, which ends the
    // script.
    engine::Ref<engine::ScrollView> ref(&view);
    Then(Wait(0, [ref](json& out) {
      if (!ref) {
        out = {{"ok", false}, {"error", "the scroll view went away while it scrolled"}};
        return;
      }
      out.update(headless::ScrollReply(*ref.get()));
    }));
    return reply;
  });
  ways.emplace_back("key", [this](const json& request) -> json {
    const std::string key = headless::NeedString(request, "key");
    const long long frames = headless::KeyFrames(request);
    // SDL's own key names are expected, such as "Return" or "Left"; the lookup gives SDLK_UNKNOWN
    // for others.
    const SDL_Keycode sym = SDL_GetKeyFromName(key.c_str());
    if (sym == SDLK_UNKNOWN) throw DriverError("the window has no key named \"" + key + "\"");
    RequireRunning();
    // The key stays down for `frames` steps, since the release is pushed only when this phase is
    // over.
    Then(Send({Key(SDL_KEYDOWN, sym)}, frames));
    Then(Send({Key(SDL_KEYUP, sym)}, 1));
    return {{"ok", true}};
  });
  ways.emplace_back("settle", [this](const json& request) -> json {
    const double wallSeconds = headless::WallSeconds(request);
    RequireRunning();
    // The window's steps already keep to the wall clock: they run until nothing is in flight.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(wallSeconds));
    Phase phase;
    // Tested once per frame in BeforeEvents. Reaching the deadline is not a failure: the reply
    // stays ok, and "pending" tells what was still in flight.
    phase.until = [this, deadline] {
      return !headless::AnythingPending(session_) || std::chrono::steady_clock::now() >= deadline;
    };
    phase.finish = [this](json& reply) {
      reply["pending"] = headless::DescribePending(session_);
      reply["time"] = session_.scene().clock().realTime();
    };
    Then(std::move(phase));
    return {{"ok", true}};
  });
  ways.emplace_back("reload", [](const json& request) -> json {
    headless::OptionalStartTime(request, "startTime");
    throw DriverError(
        "\"reload\" is not played in the window: the window draws, sounds and hit-tests the one session it "
        "opened with; reload under the headless driver or --script");
  });
  ways.emplace_back("state", [this](const json&) -> json {
    Then(OnDrawn([this](json& reply) { reply["state"] = headless::DescribeState(session_); }));
    return {{"ok", true}};
  });
  ways.emplace_back("screenshot", [this](const json& request) -> json {
    const std::string path = headless::NeedString(request, "path");
    Then(OnDrawn([this, path](json& reply) {
      int width = 0, height = 0;
      std::string error;
      if (window_->SaveFrame(path, &width, &height, &error)) {
        reply = {{"ok", true}, {"path", path}, {"width", width}, {"height", height}};
      } else {
        reply = {{"ok", false}, {"error", error}};
      }
    }));
    return {{"ok", true}};
  });
  ways.emplace_back("window", [this](const json& request) -> json {
    if (request.contains("size")) {
      const json& size = request["size"];
      // The type tests come first so that the numbers are read only from integers: [800, 600]
      // passes, while [800.5, 600] and ["800", 600] are refused.
      const bool ok = size.is_array() && size.size() == 2 && size[0].is_number_integer() &&
                      size[1].is_number_integer() && size[0].get<long long>() > 0 &&
                      size[1].get<long long>() > 0 && size[0].get<long long>() <= 16384 &&
                      size[1].get<long long>() <= 16384;
      if (!ok) throw DriverError("\"size\" must be [width, height] in screen pixels, 1 to 16384 each");
      // As a player dragging the window's edge would; the window manager may refuse.
      SDL_SetWindowSize(window_->window(), size[0].get<int>(), size[1].get<int>());
    }
    // The report replaces the whole reply after the next paint, so it gives the size the window
    // really has and not the one asked for.
    Then(OnDrawn([this](json& reply) { reply = WindowReport(*window_); }));
    return {{"ok", true}};
  });
  ways.emplace_back("pause", [this](const json&) -> json {
    // Asks for no steps, because a paused game runs none and the phase would never end.
    Then(Send({Plain(SDL_APP_WILLENTERBACKGROUND)}, 0));
    pausedByScript_ = true;
    return {{"ok", true}};
  });
  ways.emplace_back("resume", [this](const json&) -> json {
    Then(Send({Plain(SDL_APP_DIDENTERFOREGROUND)}, 0));
    pausedByScript_ = false;
    return {{"ok", true}};
  });
  ways.emplace_back("quit", [this](const json&) -> json {
    // Only noted here. No phase is queued, so EndCommand acts on it within the same BeforeEvents
    // call, after the reply is written.
    exit_ = headless::DriverExit::Quit;
    return {{"ok", true}};
  });
  ways.emplace_back("kill", [this](const json&) -> json {
    exit_ = headless::DriverExit::Kill;
    return {{"ok", true}};
  });
  return ways;
}

// Pushes `events` together and then lets `steps` game steps run. Even with 0 steps the next phase
// starts no earlier than the next BeforeEvents, so the events can be handled in between.
ScenarioPlayer::Phase ScenarioPlayer::Send(std::vector<SDL_Event> events, long long steps) {
  Phase phase;
  phase.events = std::move(events);
  phase.steps = steps;
  return phase;
}

// `finish` runs once the steps are done and completes the reply. With 0 steps it runs at the next
// BeforeEvents, after the previous phase's events have had their frame.
ScenarioPlayer::Phase ScenarioPlayer::Wait(long long steps, std::function<void(json&)> finish) {
  Phase phase;
  phase.steps = steps;
  phase.finish = std::move(finish);
  return phase;
}

// `finish` runs inside AfterPaint, where `window_` is set but `items_` is null, so it must not use
// the item list.
ScenarioPlayer::Phase ScenarioPlayer::OnDrawn(std::function<void(json&)> finish) {
  Phase phase;
  phase.afterPaint = true;
  phase.finish = std::move(finish);
  return phase;
}

// Needs at least one queued phase. SDL copies pushed events into its own queue, so the phase may
// be dropped afterwards. The waiting conditions are copied to members that StepBudget, Stepped and
// AfterPaint check.
void ScenarioPlayer::StartPhase() {
  Phase& phase = phases_.front();
  for (SDL_Event& e : phase.events) SDL_PushEvent(&e);
  stepsLeft_ = phase.steps;
  awaitingPaint_ = phase.afterPaint;
  until_ = phase.until;
}

void ScenarioPlayer::EndCommand() {
  // Written and flushed before anything below, since a kill ends the process without flushing
  // streams.
  if (replies_) replies_ << headless::ReplyLine(reply_) << '\n' << std::flush;
  // Refers into the scenario's lines, so it stays valid after `current_` is cleared.
  const headless::ScenarioLine& line = *current_;
  current_ = nullptr;
  phases_.clear();
  stepsLeft_ = 0;
  awaitingPaint_ = false;
  until_ = nullptr;
  // Failure is tested first, so a failed command ends the script as failed whatever `exit_` holds.
  if (!Ok(reply_)) {
    const std::string usage = commands_.UsageOf(line.request);
    spdlog::error("input script {}: {}{}", scenario_.Where(line), reply_.value("error", std::string()),
                  usage.empty() ? "" : " (usage: " + usage + ")");
    failed_ = ended_ = true;
    SDL_Event quit = Plain(SDL_QUIT);
    SDL_PushEvent(&quit);
  } else if (exit_ == headless::DriverExit::Kill) {
    // As a crash would: no quit save, no destructors, no flush of pending store writes.
    std::_Exit(0);
  } else if (exit_ == headless::DriverExit::Quit) {
    ended_ = true;
    SDL_Event quit = Plain(SDL_QUIT);
    SDL_PushEvent(&quit);
  } else if (next_ == scenario_.lines.size()) {
    ended_ = true;
    spdlog::info("input script {}: done", scenario_.file.string());
  }
}

// Call once per frame before SDL's events are polled, so that what a phase pushes is handled in
// the same frame. `window` and `items` are kept only for the length of the call.
void ScenarioPlayer::BeforeEvents(const Window& window, const std::vector<DrawItem>& items) {
  if (!painted_ || (ended_ && !current_)) return;
  window_ = &window;
  items_ = &items;
  for (;;) {
    if (current_) {
      // A phase is over only when its steps have run, its paint has happened and its condition
      // holds.
      if (stepsLeft_ > 0 || awaitingPaint_ || (until_ && !until_())) break;
      until_ = nullptr;
      if (phases_.front().finish) phases_.front().finish(reply_);
      phases_.pop_front();
      // At most one phase starts per call, which gives each its own frame. A finisher that made
      // the reply fail skips the phases left.
      if (Ok(reply_) && !phases_.empty()) {
        StartPhase();
        break;
      }
      EndCommand();
    }
    if (ended_ || next_ >= scenario_.lines.size()) break;
    current_ = &scenario_.lines[next_++];
    phases_.clear();
    exit_ = headless::DriverExit::None;
    // Runs the handler, which may queue phases. A command that fails or queues none ends right
    // away and the loop goes on, so several quick commands can be played in one frame.
    reply_ = commands_.Answer(current_->request);
    if (Ok(reply_) && !phases_.empty()) {
      StartPhase();
      break;
    }
    EndCommand();
  }
  window_ = nullptr;
  items_ = nullptr;
}

// How many of the frame's `steps` the game may run. With 3 due and 1 left in the phase it gets 1,
// so "advance" runs exactly the steps it asked for; at 0 the game stands still until the next
// phase. Once the script has ended, all of them run.
int ScenarioPlayer::StepBudget(int steps) const {
  if (ended_ && !current_) return steps;
  // A phase waiting for something takes the frame's steps as they come.
  if (current_ && until_) return steps;
  // Before the first command starts and between the parts of one, only what it asks for.
  return static_cast<int>(std::min<long long>(steps, stepsLeft_));
}

// Must be called once for every game step run, or a phase that waits for steps never ends.
void ScenarioPlayer::Stepped() {
  if (current_ && stepsLeft_ > 0) --stepsLeft_;
}

void ScenarioPlayer::AfterPaint(const Window& window) {
  // Lets BeforeEvents begin: from now on there is a drawn frame whose items can be pressed.
  painted_ = true;
  if (!current_ || !awaitingPaint_ || stepsLeft_ > 0) return;
  window_ = &window;
  if (phases_.front().finish) phases_.front().finish(reply_);
  // Cleared so that BeforeEvents, which takes the phase off the queue in the next frame, does not
  // run it a second time.
  phases_.front().finish = nullptr;
  awaitingPaint_ = false;
  window_ = nullptr;
}

}  // namespace sdl
