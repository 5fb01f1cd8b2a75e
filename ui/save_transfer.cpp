/*
 * Carries the game out to a save file and back in. An export brings the store up to date, turns
 * its entries into text and gives that to the platform's port. An import arrives separately from
 * the request for it, as a SaveFileOffered event: Offered checks the text and keeps it in pending_
 * while the card asks the player. ConfirmImport hands it on to the session and CancelImport drops
 * it. The player hears of results and refusals through Notice events.
 */
#include "ui/save_transfer.h"

#include <cstdio>

#include <spdlog/spdlog.h>

#include "core/game_events.h"
#include "persistence/save_file.h"
#include "persistence/state_saving.h"
#include "persistence/statistics.h"
#include "platform/app/save_file_port.h"
#include "platform/app/wall_clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/services.h"
#include "platform/store/key_value_store.h"
#include "ui/modal_card.h"

SaveTransfer* SaveTransfer::instance = nullptr;

SaveTransfer::~SaveTransfer() {
  if (instance == this) instance = nullptr;
}

void SaveTransfer::Awake() {
  instance = this;
  Subscribe<core::SaveFileOffered>([this](const core::SaveFileOffered& offer) { Offered(offer.text); });
}

void SaveTransfer::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void SaveTransfer::Update() {
  // The platform's port is set after the scene loads (and again for a restarted session).
  const app::SaveFilePort* port = services().saveFiles;
  // Without a port the hint shows as well.
  const bool dropHint = !port || !port->HasPicker();
  if (importHint && importHint->activeSelf() != dropHint) importHint->SetActive(dropHint);
}

bool SaveTransfer::asking() const { return ModalCardShown(confirmPopUp); }

void SaveTransfer::Tell(const std::string& text) { events().Publish(core::Notice{text}); }

void SaveTransfer::ExportSave() {
  // The file holds the game as it is now, not as the last autosave left it.
  if (StateSaving::instance) StateSaving::instance->UpdateEverySecond();
  if (Statistics::instance) Statistics::instance->Save();
  // The entries are read after both saves above; read earlier, the file would lack what they
  // write.
  const std::string text = persistence::WriteSaveFile(services().store->Entries(), services().app.version);
  app::SaveFilePort* port = services().saveFiles;
  std::string where, error;
  // Dated, so an export never replaces one the player kept.
  std::string name = "purrmerge";
  if (const engine::WallClock* clock = services().wallClock) {
    const engine::LocalDateTime t = clock->LocalNow();
    char stamp[32];
    // Zero padding keeps the stamp at 16 characters for a four-digit year, so names sort by time.
    // Without a clock the name has no stamp.
    std::snprintf(stamp, sizeof stamp, "-%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    name += stamp;
  }
  name += persistence::kSaveFileExtension;
  // A missing port is reported like a failed delivery, with its own wording.
  if (!port || !port->Deliver(name, text, where, error)) {
    spdlog::error("the save could not be exported: {}", port ? error : "no place to put it");
    Tell(services().Formatted("The save could not be exported: {0}", {port ? error : "no place to put it"}));
    return;
  }
  spdlog::info("the save is exported to {}", where);
  Tell(services().Formatted("Save exported to {0}", {where}));
}

void SaveTransfer::ImportSave() {
  app::SaveFilePort* port = services().saveFiles;
  // When the port takes the request, nothing more happens here; otherwise the player is told to
  // drop a file.
  if (port && port->PickForImport()) return;
  Tell(services().Localized("Drop a save file on the window to import it"));
}

void SaveTransfer::Offered(const std::string& text) {
  const persistence::SaveFileRead read = persistence::ReadSaveFile(text);
  if (!read.ok) {
    spdlog::warn("save import refused: {}", read.error);
    Tell(services().Formatted("This save cannot be imported: {0}", {services().Localized(read.error)}));
    return;
  }
  // A refused file leaves an earlier pending one alone, while a second good file replaces it under
  // the same question.
  pending_ = text;
  ShowModalCard(scene(), confirmPopUp, confirmCard);
}

void SaveTransfer::ConfirmImport() {
  HideModalCard(scene(), confirmPopUp, confirmCard);
  // Nothing is pending on a second press, so the confirmed import isn't overwritten with an empty
  // text.
  if (pending_.empty()) return;
  // The session carries it out after this frame: a backup, the entries, a fresh start.
  services().confirmedImport = std::move(pending_);
  // A moved-from string may still hold something, so it is cleared for the empty check above to
  // work next time.
  pending_.clear();
}

void SaveTransfer::CancelImport() {
  pending_.clear();
  HideModalCard(scene(), confirmPopUp, confirmCard);
}

void SaveTransfer::VisitFields(engine::FieldVisitor& v) {
  engine::RequiredField(v, "confirmPopUp", confirmPopUp);
  v.Field("confirmCard", confirmCard);
  v.Field("importHint", importHint);
}

void SaveTransfer::Methods(engine::MethodTable& t) {
  t.Add("ExportSave", [this] { ExportSave(); });
  t.Add("ImportSave", [this] { ImportSave(); });
  t.Add("ConfirmImport", [this] { ConfirmImport(); });
  t.Add("CancelImport", [this] { CancelImport(); });
}
