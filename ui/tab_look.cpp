/*
 * Picks a tab's picture and label colour on each update from whether its page is active itself; a
 * tab without a page looks idle.
 */
#include "ui/tab_look.h"

#include "platform/engine/fields.h"
#include "platform/engine/game_object.h"
#include "platform/ui/widgets.h"

void TabLook::Update() {
  const bool selected = page && page->activeSelf();
  if (auto* image = gameObject()->GetComponent<engine::Image>()) {
    const std::string& sprite = selected ? selectedSprite : idleSprite;
    // An empty sprite name keeps the picture the image already has.
    if (!sprite.empty() && image->sprite != sprite) image->sprite = sprite;
  }
  if (label) label->color = selected ? selectedColor : idleColor;
}

void TabLook::VisitFields(engine::FieldVisitor& v) {
  v.Field("page", page);
  engine::RefField(v, "label", label);
  v.Field("selectedSprite", selectedSprite);
  v.Field("idleSprite", idleSprite);
  v.Field("selectedColor", selectedColor);
  v.Field("idleColor", idleColor);
}
