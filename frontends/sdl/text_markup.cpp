/*
 * Turns tagged label text into plain characters mixed with private-use markers, plus the list of
 * colours those markers point to. ParseMarkup makes one pass from left to right with a stack of
 * open tags and writes a marker where a tag or an amount's suffix starts or ends. A suffix gets a
 * placeholder entry in the list instead of a colour, and SuffixShade derives its real shade from
 * the label's colour. The marker functions share one numbering, so they must change together with
 * the colour limit in ParseMarkup.
 */
#include "frontends/sdl/text_markup.h"

#include <optional>
#include <string_view>

namespace sdl {
namespace {

// Markers sit at the end of the last private-use plane, where no label's own text goes.
constexpr char32_t kFirstMarker = 0x10FE00;

struct Named {
  std::u32string_view name;
  engine::Color color;
};
constexpr Named kNames[] = {
    {U"orange", {1.0f, 0.647f, 0.0f, 1}},
    {U"red", {1, 0, 0, 1}},
    {U"green", {0, 0.5f, 0, 1}},
    {U"blue", {0, 0, 1, 1}},
    {U"yellow", {1, 0.92f, 0.016f, 1}},
    {U"white", {1, 1, 1, 1}},
    {U"black", {0, 0, 0, 1}},
    {U"grey", {0.5f, 0.5f, 0.5f, 1}},
    {U"gray", {0.5f, 0.5f, 0.5f, 1}},
};

int Hex(char32_t c) {
  if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
  return -1;
}

// Names match exactly, in lower case; anything else must be # with six or eight hex digits. For
// #FF8000 the loop reads three pairs, giving 1, 128/255 and 0, and alpha keeps its preset 1. One
// bad digit rejects the whole value.
std::optional<engine::Color> ColorNamed(std::u32string_view v) {
  for (const Named& n : kNames)
    if (n.name == v) return n.color;
  if (v.size() != 7 && v.size() != 9) return std::nullopt;
  if (v[0] != '#') return std::nullopt;
  float parts[4] = {1, 1, 1, 1};
  for (std::size_t k = 0; k * 2 + 1 < v.size(); ++k) {
    const int hi = Hex(v[1 + 2 * k]), lo = Hex(v[2 + 2 * k]);
    if (hi < 0 || lo < 0) return std::nullopt;
    parts[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return engine::Color{parts[0], parts[1], parts[2], parts[3]};
}

bool Letter(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool Digit(char32_t c) { return c >= '0' && c <= '9'; }

// The abbreviation's suffixes, longest first so SEP is not read as S.
constexpr std::u32string_view kSuffixes[] = {U"SEP", U"QT", U"K", U"M", U"B", U"T",
                                             U"Q",   U"S",  U"O", U"N", U"D"};
constexpr char32_t kThinSpace = 0x2009;

// The suffix starting at `i` of `t` when it ends an amount, else 0 characters.
std::size_t SuffixAt(std::u32string_view t, std::size_t i, const std::u32string& before) {
  // The amount: digits (with a decimal point) right before, not glued to a word ("TASK1B").
  std::size_t k = before.size();
  while (k > 0 && IsColorMarker(before[k - 1])) --k;
  // Markers were skipped above, so the K in "<color=red>12</color>K" still finds its 2.
  if (k == 0 || !Digit(before[k - 1])) return 0;
  while (k > 0 && (Digit(before[k - 1]) || before[k - 1] == '.' || IsColorMarker(before[k - 1]))) --k;
  if (k > 0 && Letter(before[k - 1])) return 0;
  // In "5Kg" nothing matches, because a letter follows the K directly.
  for (std::u32string_view s : kSuffixes)
    if (t.substr(i, s.size()) == s && (i + s.size() == t.size() || !Letter(t[i + s.size()]))) return s.size();
  return 0;
}

}  // namespace

// Colours read from tags have an alpha from 0 to 1, so a negative one marks the placeholder.
bool IsSuffixColor(const engine::Color& c) { return c.a < 0; }

engine::Color SuffixShade(const engine::Color& c) {
  // Half way to a deep orange: apart from green, brown, white and grey digits alike.
  constexpr engine::Color kOrange{0.93f, 0.42f, 0.0f, 1};
  // A white label gives a suffix of about 0.96, 0.65, 0.4.
  constexpr float kMix = 0.6f;
  return {c.r + (kOrange.r - c.r) * kMix, c.g + (kOrange.g - c.g) * kMix, c.b + (kOrange.b - c.b) * kMix,
          c.a};
}

char32_t ColorMarker(int index) { return kFirstMarker + static_cast<char32_t>(index + 1); }

bool IsColorMarker(char32_t c) { return c >= kFirstMarker && c < kFirstMarker + 0x100; }

// Only meaningful for characters IsColorMarker accepts: 0x10FE00 gives -1, 0x10FE01 gives 0.
int MarkerColor(char32_t c) { return static_cast<int>(c - kFirstMarker) - 1; }

Markup ParseMarkup(const std::u32string& text) {
  static constexpr std::u32string_view kOpen = U"<color=", kClose = U"</color>";
  Markup out;
  std::vector<int> open;  // the colours of the tags still open, innermost last
  const std::u32string_view t(text);
  for (std::size_t i = 0; i < t.size();) {
    if (t.substr(i, kOpen.size()) == kOpen) {
      const std::size_t end = t.find(U'>', i);
      const auto color = end == std::u32string_view::npos
                             ? std::nullopt
                             : ColorNamed(t.substr(i + kOpen.size(), end - i - kOpen.size()));
      // The list stops at 254 colours: the last index, 253, becomes 0x10FEFE, still inside the
      // range IsColorMarker accepts. Past that, or with an unknown colour, the tag is copied as
      // text.
      if (color && out.colors.size() < 0xFE) {
        out.colors.push_back(*color);
        open.push_back(static_cast<int>(out.colors.size()) - 1);
        out.text.push_back(ColorMarker(open.back()));
        i = end + 1;
        continue;
      }
    } else if (t.substr(i, kClose.size()) == kClose && !open.empty()) {
      open.pop_back();
      // Returns to the enclosing tag's colour, or to the label's own once no tag is open.
      out.text.push_back(ColorMarker(open.empty() ? -1 : open.back()));
      i += kClose.size();
      continue;
    }
    if (const std::size_t n = out.colors.size() < 0xFE ? SuffixAt(t, i, out.text) : 0) {
      out.colors.push_back(kSuffixColor);
      out.text.push_back(kThinSpace);
      out.text.push_back(ColorMarker(static_cast<int>(out.colors.size()) - 1));
      out.text.append(t.substr(i, n));
      out.text.push_back(ColorMarker(open.empty() ? -1 : open.back()));
      i += n;
      continue;
    }
    out.text.push_back(t[i++]);
  }
  return out;
}

}  // namespace sdl
