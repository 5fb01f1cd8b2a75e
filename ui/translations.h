#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/translation_table.h"
#include "platform/engine/component.h"
#include "platform/engine/text_localizer.h"
#include "platform/ui/widgets.h"

// The interface in English, Vietnamese, Indonesian or Thai. At the start it reads the table
// packed with the game ("Translations.bytes", kept as a local copy in the data folder), puts
// the labels it is given into the language stored last and keeps the settings' selector in
// step. A label is translated by what it shows: its text is looked up in the table and
// replaced by the same row's text in the language chosen. Texts the game writes while it runs
// go through it too (engine::Services::Localized), so they come in the same language.
class Translations : public engine::BehaviourOf<Translations>, public engine::TextLocalizer {
 public:
  ~Translations() override;
  static Translations* instance;

  // The local copy of the table, read for the rows.
  std::string text, realPath;
  // The labels translated, and the input fields whose hint text is.
  std::vector<engine::Text*> txts;
  std::vector<engine::InputField*> hints;
  // The table's columns, one entry per row.
  std::vector<std::string> englishTranslation, vietnamesTranslation, indoTranslaion, thaiTranslation;
  // The language selector: option 0 English, 1 Vietnamese, 2 Indonesian, 3 Thai.
  engine::Dropdown* languagesDd = nullptr;

  // Applies the language the selector shows.
  void Translate();
  // The language the labels are in now.
  config::Language language() const { return current_; }

  // engine::TextLocalizer: into the language the labels are in.
  std::string Localize(std::string_view text) const override;
  std::string Format(std::string_view pattern, const std::vector<std::string>& args) const override;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void VisitFields(engine::FieldVisitor& v) override;
  void Methods(engine::MethodTable& t) override;

  // The stored key of the language applied last.
  static constexpr const char* kLanguageKey = "CurrentTranslation";
  // The table's file name in the packed files, and its local copy's under the data folder.
  static constexpr const char* kTableFile = "Translations.bytes";
  static constexpr const char* kCopyName = "/db";

 private:
  // Reads the rows of the table; false when a row was short (the start stops there).
  bool GetTranslatations(const std::string& csv);
  void TranslateTo(config::Language language);
  void TranslateToEnglish() { TranslateTo(config::Language::English); }
  void TranslateToVietnamese() { TranslateTo(config::Language::Vietnamese); }
  void TranslateToIndonesian() { TranslateTo(config::Language::Indonesian); }
  void TranslateToThai() { TranslateTo(config::Language::Thai); }

  config::TranslationTable table_;
  config::Language current_ = config::Language::English;
};
