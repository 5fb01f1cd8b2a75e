#pragma once

#include <string>

#include "platform/engine/component.h"

namespace engine {
class GameObject;
}

// The settings' "Export save" and "Import save". An export saves the game, writes every stored entry
// as one save file and hands it to the platform (the window: the downloads folder; the message says
// where). An import asks the platform for a file (a page's picker; the window takes a file dropped
// on it, whatever is shown); a file that arrives is checked whole, a bad one is refused with what is
// wrong and a good one asks "Replace this game with the saved one?" before the session replaces the
// game with it.
class SaveTransfer : public engine::BehaviourOf<SaveTransfer> {
 public:
  ~SaveTransfer() override;
  static SaveTransfer* instance;

  // The question before an import, with its backdrop, and its card.
  engine::GameObject* confirmPopUp = nullptr;
  engine::GameObject* confirmCard = nullptr;
  // "Drop a save file on the window to import it": hidden where the platform has a picker (a page
  // cannot take a dropped file).
  engine::GameObject* importHint = nullptr;

  void ExportSave();
  void ImportSave();
  // The question's answers.
  void ConfirmImport();
  void CancelImport();
  bool asking() const;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void VisitFields(engine::FieldVisitor& v) override;
  void Methods(engine::MethodTable& t) override;

 private:
  void Offered(const std::string& text);
  void Tell(const std::string& text);
  // The checked save waiting for the player's answer.
  std::string pending_;
};
