/*
 * Loads a table of texts in four languages and swaps the shown texts between them. Start reads the
 * packed bytes, passes them through the local copy, fills the table and only then registers itself
 * as the services' text localizer and applies the stored language. Later changes come from the
 * selector's listener through Translate to TranslateTo, which rewrites labels and hints and stores
 * the choice. Localize and Format read the same current language, so texts made at run time match.
 */
#include "ui/translations.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include <spdlog/spdlog.h>

#include "config/local_copy.h"
#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"
#include "platform/engine/services.h"
#include "platform/store/key_value_store.h"

Translations* Translations::instance = nullptr;

namespace {

// The table is a few hundred short rows; anything much larger is not the table.
constexpr std::uintmax_t kMaxTableBytes = std::uintmax_t{4} << 20;

// The packed table's bytes; empty when it is missing or cannot be read.
std::string LoadPacked(const std::filesystem::path& file) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec) {
    spdlog::error("translations: no table at {}: {}", file.string(), ec.message());
    return {};
  }
  // The limit is 4 << 20 = 4194304 bytes; the size is checked before reading, so an oversized file
  // is not loaded into memory.
  if (size > kMaxTableBytes) {
    spdlog::error("translations: the table at {} is {} bytes, more than a table can be", file.string(), size);
    return {};
  }
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A failed open sets failbit without eofbit and ends here, while an empty file that opens passes
  // and gives an empty string.
  if (!in.good() && !in.eof()) {
    spdlog::error("translations: the table at {} cannot be read", file.string());
    return {};
  }
  return bytes;
}

// No match gives nullopt, and Start then applies no stored language and leaves the selector alone.
std::optional<config::Language> LanguageCalled(const std::string& name) {
  for (std::size_t i = 0; i < config::kTableLanguages; ++i)
    if (name == config::LanguageName(static_cast<config::Language>(i)))
      return static_cast<config::Language>(i);
  return std::nullopt;
}

}  // namespace

Translations::~Translations() {
  if (instance == this) instance = nullptr;
}

void Translations::OnDestroy() {
  // Cleared only while it still points here, so an instance that woke later keeps its place.
  if (instance == this) instance = nullptr;
  if (services().texts == this) services().texts = nullptr;
}

void Translations::Awake() {
  instance = this;
  // The listener holds a Ref, not a bare pointer, and does nothing once that yields null, because
  // the dropdown may outlive this object.
  if (languagesDd)
    languagesDd->onValueChanged.Add([self = engine::Ref<Translations>(this)](std::int32_t) {
      if (Translations* t = self.get()) t->Translate();
    });
}

void Translations::Start() {
  // Read on every platform: the packed files lie in an ordinary folder here.
  const std::filesystem::path packed = services().streamingAssetsDir / kTableFile;
  const std::string bytes = LoadPacked(packed);
  realPath = services().dataDir.string() + kCopyName;
  std::string why;
  std::optional<std::string> copy = config::KeepLocalCopy(realPath, bytes, why);
  if (!copy) {
    // The rows are still in hand: a data folder that takes no copy must not cost the player
    // the language.
    spdlog::error("translations: the local copy {} cannot be kept ({}); reading the packed table", realPath,
                  why);
    copy = bytes;
  }
  text = realPath;
  spdlog::info("translations: the packed table {}, local copy {}", packed.string(), text);
  // With a short row the start ends here: no localizer is registered and the labels keep their
  // texts.
  if (!GetTranslatations(*copy)) return;

  services().texts = this;
  const std::string stored = services().store->GetString(kLanguageKey, "English");
  if (const std::optional<config::Language> language = LanguageCalled(stored)) {
    TranslateTo(*language);
    // The enum value doubles as the option index, so the order of config::Language must match the
    // selector's options.
    if (languagesDd) languagesDd->SetValue(static_cast<std::int32_t>(*language));
  }
  if (services().pseudoLocale) {
    // The test language is never stored: the next start without it is in the player's own.
    for (engine::Text* t : txts)
      if (t) t->text = table_.Translate(t->text, config::Language::Pseudo);
    for (engine::InputField* f : hints)
      if (f) f->placeholder = table_.Translate(f->placeholder, config::Language::Pseudo);
    // Set directly, since TranslateTo would also store the name.
    current_ = config::Language::Pseudo;
  }
}

bool Translations::GetTranslatations(const std::string& csv) {
  config::TableText read = config::ReadTranslationRows(csv);
  std::vector<config::TranslationRow> rows;
  for (config::TranslationRow& row : read.rows) {
    englishTranslation.push_back(row[0]);
    vietnamesTranslation.push_back(row[1]);
    indoTranslaion.push_back(row[2]);
    thaiTranslation.push_back(row[3]);
    spdlog::trace("translations row: {} | {} | {} | {}", row[0], row[1], row[2], row[3]);
    // Moved last, because the columns and the trace above still read the row.
    rows.push_back(std::move(row));
  }
  table_ = config::TranslationTable(std::move(rows));
  if (!read.complete) {
    spdlog::error("translations: {}; no language is applied", read.problem);
    return false;
  }
  return true;
}

// The text now shown is the lookup key, so once a label is in Thai the next change finds its row
// by the Thai text.
void Translations::TranslateTo(config::Language language) {
  for (engine::Text* t : txts)
    if (t) t->text = table_.Translate(t->text, language);
  for (engine::InputField* f : hints)
    if (f) f->placeholder = table_.Translate(f->placeholder, language);
  current_ = language;
  services().store->SetString(kLanguageKey, config::LanguageName(language));
}

void Translations::Translate() {
  if (!languagesDd) return;
  // An option outside 0 to 3 changes nothing and stores nothing.
  switch (languagesDd->value()) {
    case 0:
      TranslateToEnglish();
      break;
    case 1:
      TranslateToVietnamese();
      break;
    case 2:
      TranslateToIndonesian();
      break;
    case 3:
      TranslateToThai();
      break;
    default:
      break;
  }
}

std::string Translations::Localize(std::string_view text) const { return table_.Translate(text, current_); }

std::string Translations::Format(std::string_view pattern, const std::vector<std::string>& args) const {
  return table_.Format(pattern, args, current_);
}

void Translations::VisitFields(engine::FieldVisitor& v) {
  v.Field("text", text);
  v.Field("realPath", realPath);
  engine::RefField(v, "txts", txts);
  engine::RefField(v, "hints", hints);
  v.Field("englishTranslation", englishTranslation);
  v.Field("vietnamesTranslation", vietnamesTranslation);
  v.Field("indoTranslaion", indoTranslaion);
  v.Field("thaiTranslation", thaiTranslation);
  engine::RefField(v, "languagesDd", languagesDd);
}

void Translations::Methods(engine::MethodTable& t) {
  t.Add("Translate", [this] { Translate(); });
}
