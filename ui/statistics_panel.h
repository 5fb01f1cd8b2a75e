#pragma once

#include <vector>

#include "platform/engine/component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The statistics pop-up (from the settings): time played, merges by hand and by auto-merge, the best
// cat ever, coins earned, cats bought and sold, gifts opened, balloons caught, videos watched and
// days played, redrawn while it shows (the time goes on).
class StatisticsPanel : public engine::BehaviourOf<StatisticsPanel> {
 public:
  engine::GameObject* popUp = nullptr;
  engine::GameObject* card = nullptr;
  // The value labels, in the order above.
  std::vector<engine::Text*> values;

  void Open();
  void Close();

  void Update() override;
  void VisitFields(engine::FieldVisitor& v) override;
  void Methods(engine::MethodTable& t) override;

 private:
  void Refresh();
};
