/*
 * Lays every visible, non-empty label of the draw list out again with the given fonts and compares
 * the result with its box. Nothing is measured from drawn pixels, so the report is as good as its
 * match with the renderer's own layout settings.
 */
#include "frontends/sdl/label_report.h"

#include <cmath>

#include "frontends/sdl/text_layout.h"
#include "platform/ui/widgets.h"

namespace sdl {

nlohmann::json ReportLabels(const std::vector<DrawItem>& items, FontSet& fonts) {
  nlohmann::json labels = nlohmann::json::array();
  for (const DrawItem& item : items) {
    if (item.kind != ItemKind::Text || item.alpha <= 0.01f) continue;
    const auto& label = static_cast<const engine::Text&>(*item.component);
    if (label.text.empty()) continue;
    // Laid out as the renderer lays it out at rest (its motion left out).
    const float w = item.box.w / item.motionScale, h = item.box.h / item.motionScale;
    TextLayoutDef def;
    def.boxW = w;
    def.boxH = h;
    // The size asked for, before any shrinking: a font size of 24 at unit scale 0.5 gives 12.
    def.px = static_cast<int>(std::lround(label.fontSize * item.unitScale));
    def.fit = label.fitToBox;
    def.align = label.align;
    const TextLayout layout = LayOutText(fonts, label.text, def);
    // Half a pixel of slack absorbs rounding: text 100.4 wide still fits a box of 100.
    const bool fits = layout.w <= w + 0.5f && layout.h <= h + 0.5f;
    // Compared below with the item's box as drawn, motion included, unlike w and h.
    const Box visible = item.VisibleBox();
    labels.push_back({{"path", item.object->Path()},
                      {"text", label.text},
                      {"box", {w, h}},
                      {"px", layout.px},
                      {"designPx", def.px},
                      {"fits", fits},
                      {"missing", layout.missing},
                      // Inside a scroll view, only part of it may show now.
                      {"wholeOnScreen", !visible.Empty() && visible.w >= item.box.w - 0.5f &&
                                            visible.h >= item.box.h - 0.5f}});
  }
  return labels;
}

}  // namespace sdl
