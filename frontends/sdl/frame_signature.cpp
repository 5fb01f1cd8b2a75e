/*
 * Boils a draw list and its overlay down to one 64-bit number, plus a flag for pictures that
 * change without input. SignatureOf feeds each item's geometry and look into a Hasher, lets
 * AddContent add what the item's widget shows, then adds the overlay's pointers and option boxes.
 * The order of the Add calls is part of the result, since each word is mixed with the state left
 * by the words before it.
 */
#include "frontends/sdl/frame_signature.h"

#include <cmath>
#include <functional>
#include <string_view>

#include "platform/app/portable_numbers.h"
#include "platform/ui/widgets.h"

namespace sdl {
namespace {

// The blink of a focused field's caret: it shows for this share of every second.
constexpr double kCaretOn = 0.55;

// Mixes words into a 64-bit hash (splitmix64's finaliser per word).
class Hasher {
 public:
  void Add(std::uint64_t v) {
    std::uint64_t z = h_ ^ (v + 0x9e3779b97f4a7c15ULL + (h_ << 6) + (h_ >> 2));
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    h_ = z ^ (z >> 31);
  }
  void Add(float v) { Add(static_cast<std::uint64_t>(portable::FloatBits(v))); }
  void Add(bool v) { Add(static_cast<std::uint64_t>(v ? 1 : 2)); }
  // Going through uint32_t keeps a negative value from being sign-extended: -1 adds 0xFFFFFFFF.
  void Add(std::int32_t v) { Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(v))); }
  // Pointers to objects and components land here and not on the bool overload, because C++ ranks
  // pointer to void* above pointer to bool.
  void Add(const void* p) { Add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p))); }
  // std::hash is only guaranteed to repeat within one run of the program, so signatures can be
  // compared with each other but not stored for a later run.
  void Add(std::string_view s) {
    Add(static_cast<std::uint64_t>(s.size()));
    Add(static_cast<std::uint64_t>(std::hash<std::string_view>{}(s)));
  }
  void Add(const engine::Color& c) {
    Add(c.r);
    Add(c.g);
    Add(c.b);
    Add(c.a);
  }
  void Add(const Box& b) {
    Add(b.x);
    Add(b.y);
    Add(b.w);
    Add(b.h);
  }
  std::uint64_t value() const { return h_; }

 private:
  std::uint64_t h_ = 0x84222325cbf29ce4ULL;
};

void AddContent(Hasher& h, const DrawItem& item, const Overlay& overlay) {
  switch (item.kind) {
    case ItemKind::Sprite: {
      const auto& s = static_cast<const engine::SpriteRenderer&>(*item.component);
      h.Add(std::string_view(s.sprite));
      h.Add(s.color);
      break;
    }
    case ItemKind::Image: {
      const auto& i = static_cast<const engine::Image&>(*item.component);
      h.Add(std::string_view(i.sprite));
      h.Add(i.color);
      h.Add(i.preserveAspect);
      break;
    }
    case ItemKind::Text: {
      const auto& t = static_cast<const engine::Text&>(*item.component);
      h.Add(std::string_view(t.text));
      h.Add(t.fontSize);
      h.Add(t.color);
      h.Add(t.outline);
      h.Add(t.align);
      h.Add(t.fitToBox);
      break;
    }
    // A focused field adds true at now = 3.2 (0.2 < 0.55) and false at 3.7, so an otherwise still
    // frame changes its hash twice a second.
    case ItemKind::InputField: {
      const auto& f = static_cast<const engine::InputField&>(*item.component);
      h.Add(std::string_view(f.text()));
      h.Add(std::string_view(f.placeholder));
      // A focused field's caret blinks: its two looks count, not the time in between.
      if (item.object == overlay.look.focused) h.Add(std::fmod(overlay.now, 1.0) < kCaretOn);
      break;
    }
    case ItemKind::Dropdown: {
      const auto& d = static_cast<const engine::Dropdown&>(*item.component);
      h.Add(d.value());
      for (const std::string& option : d.options) h.Add(std::string_view(option));
      break;
    }
  }
}

}  // namespace

// An item with alpha 0 never sets `moving`, and the null test on item.object keeps an item without
// an object from matching when no piece is selected.
FrameSignature SignatureOf(const std::vector<DrawItem>& items, const Overlay& overlay) {
  Hasher h;
  FrameSignature signature;
  h.Add(static_cast<std::uint64_t>(items.size()));
  for (const DrawItem& item : items) {
    h.Add(static_cast<std::uint64_t>(item.kind));
    h.Add(item.object);
    h.Add(item.component);
    h.Add(item.box);
    h.Add(item.unitScale);
    h.Add(item.motionScale);
    h.Add(item.alpha);
    h.Add(item.look);
    h.Add(item.fill);
    h.Add(item.fillUp);
    h.Add(item.highlight);
    h.Add(item.layer);
    h.Add(item.order);
    h.Add(item.clipped);
    // The flag is hashed first, so a leftover clip on an unclipped item cannot change the
    // signature.
    if (item.clipped) h.Add(item.clip);
    AddContent(h, item, overlay);
    // The glow of matching pieces and the ring of the selected one pulse.
    if (item.alpha > 0 && (item.highlight || (item.object && item.object == overlay.look.selectedPiece)))
      signature.moving = true;
  }
  // Null pointers are hashed too, so losing a press or the focus changes the hash just as gaining
  // one does.
  h.Add(overlay.look.pressed);
  h.Add(overlay.look.focused);
  h.Add(overlay.look.selectedPiece);
  h.Add(overlay.keyFocus);
  h.Add(overlay.dropdown.object.get());
  for (const Box& option : overlay.dropdown.options) h.Add(option);
  if (overlay.board && !overlay.board->effects().empty()) signature.moving = true;
  signature.hash = h.value();
  return signature;
}

}  // namespace sdl
