#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "frontends/sdl/draw_list.h"
#include "frontends/sdl/font_set.h"

namespace sdl {

// Every label of a drawn frame as it was laid out: its object, text, box and the font size it
// was drawn at against the size it asked for, whether the text fits its box there and how many
// characters no font could draw. In logical pixels, so the figures are the same at any window
// size. For finding labels a translation overflows or shrinks past reading.
nlohmann::json ReportLabels(const std::vector<DrawItem>& items, FontSet& fonts);

}  // namespace sdl
