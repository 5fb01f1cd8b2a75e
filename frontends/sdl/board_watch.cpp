/*
 * Turns successive looks at the board into short-lived effects. Each call drops expired effects,
 * walks the active objects for pieces, compares them with the previous call's list and then keeps
 * the new list for the next comparison. Pieces match by handle and name together, so a renamed
 * piece counts as one gone and one added.
 */
#include "frontends/sdl/board_watch.h"

#include <algorithm>

#include "frontends/sdl/draw_list.h"

namespace sdl {

void BoardWatch::Observe(engine::Scene& scene, double now) {
  // Effects that start later than `now` go too, in case the clock was set back.
  std::erase_if(effects_, [now](const Effect& e) { return now - e.start > kLifetime || now < e.start; });
  const engine::Camera& cam = scene.camera();
  const float pixelsPerUnit = cam.worldHeight > 0 ? cam.screenSize.y / cam.worldHeight : 1;

  std::vector<Seen> current;
  std::vector<const engine::GameObject*> stack{&scene.root()};
  while (!stack.empty()) {
    const engine::GameObject* o = stack.back();
    stack.pop_back();
    if (!o->activeSelf()) continue;
    if (IsPiece(*o)) {
      const engine::Rect r = o->WorldRect();
      current.push_back({o->handle(), o->name(), cam.WorldToScreen(r.center),
                         std::max(r.size.x, r.size.y) * pixelsPerUnit});
    }
    for (std::size_t i = o->childCount(); i-- > 0;) stack.push_back(o->GetChild(i));
  }

  // After a long gap (screenshots taken now and then) changes are old news: only take stock.
  if (!first_ && now - lastTime_ <= kMaxGap) {
    std::vector<const Seen*> added, gone;
    for (const Seen& s : current)
      if (std::find(last_.begin(), last_.end(), s) == last_.end()) added.push_back(&s);
    for (const Seen& s : last_)
      if (std::find(current.begin(), current.end(), s) == current.end()) gone.push_back(&s);
    // Three gone and one added is a merge: two are consumed by it and the third vanishes. One for
    // one is no merge, but an arrival and a vanishing.
    const bool merging = !added.empty() && gone.size() > added.size();
    for (const Seen* s : added) {
      effects_.push_back({merging ? Effect::Kind::Merge : Effect::Kind::Appear, s->at, s->size, now,
                          merging ? s->name : std::string(), s->object});
      if (merging) ++merges_;
    }
    const std::size_t consumed = merging ? std::min(gone.size(), added.size() * 2) : 0;
    for (std::size_t i = consumed; i < gone.size(); ++i)
      effects_.push_back({Effect::Kind::Vanish, gone[i]->at, gone[i]->size, now, {}, {}});
  }
  first_ = false;
  lastTime_ = now;
  last_ = std::move(current);
}

}  // namespace sdl
