/*
 * Turns the store's entries into a checksummed JSON text and back, and swaps the store's contents
 * for an imported set. Writing tags each entry with its type and takes a CRC-32 over the compact
 * entry list. Reading undoes this in stages, from size and syntax through format, version and
 * checksum down to the single entries, and gives up at the first problem. It never touches the
 * store: ReplaceStoreEntries is a separate step that takes the finished entries, and a backup of
 * the old state has to be kept before that step.
 */
#include "persistence/save_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "persistence/save_rules.h"
#include "platform/app/save_file_port.h"
#include "platform/app/wall_clock.h"

namespace persistence {
namespace {

using nlohmann::json;

constexpr std::string_view kFormatName = "purrmerge-save";
// A save holds a few hundred entries; this many is no game's.
constexpr std::size_t kMaxEntries = 100000;

bool ValidUtf8(std::string_view s) {
  // nlohmann's own check: dumping refuses invalid text.
  try {
    (void)json(std::string(s)).dump();
    return true;
  } catch (const json::exception&) {
    return false;
  }
}

std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  // The bytes are taken as unsigned: a negative char shifted right would index outside the digit
  // table. The byte 0xC3 gives "c3".
  for (unsigned char c : bytes) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

// Reads only what Hex writes: an odd length, an upper-case digit or any other character gives
// nothing rather than a partial text. An empty input gives an empty text.
std::optional<std::string> FromHex(const std::string& hex) {
  if (hex.size() % 2) return std::nullopt;
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  std::string out;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int hi = digit(hex[i]), lo = digit(hex[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out += static_cast<char>(hi * 16 + lo);
  }
  return out;
}

// Text that is not UTF-8 (the store keeps any bytes) is written as hexadecimal under a name of its
// own, so every entry comes back byte for byte.
void PutText(json& entry, const char* field, const std::string& text) {
  if (ValidUtf8(text)) {
    entry[field] = text;
  } else {
    entry[std::string(field) + "Hex"] = Hex(text);
  }
}

// The plain name wins over the "Hex" one. A plain field that is not a string is refused at once,
// without a look at the hexadecimal field.
std::optional<std::string> GetText(const json& entry, const char* field) {
  if (auto it = entry.find(field); it != entry.end()) {
    if (!it->is_string()) return std::nullopt;
    return it->get<std::string>();
  }
  if (auto it = entry.find(std::string(field) + "Hex"); it != entry.end() && it->is_string())
    return FromHex(it->get<std::string>());
  return std::nullopt;
}

json EntryJson(const std::string& key, const store::Value& value) {
  json entry = json::object();
  PutText(entry, "key", key);
  // ReadEntry chooses how to parse the value by this name, and accepts only "int", "float" and
  // "string".
  entry["type"] = store::TypeName(value);
  std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::string>) {
          PutText(entry, "value", v);
        } else if constexpr (std::is_same_v<T, float>) {
          // JSON has no NaN or infinity; the store can hold them.
          if (std::isnan(v)) {
            entry["value"] = "NaN";
          } else if (std::isinf(v)) {
            entry["value"] = v > 0 ? "Infinity" : "-Infinity";
          } else {
            // Every float is exactly representable as a double, so casting back to float in
            // ReadEntry gives the same value.
            entry["value"] = static_cast<double>(v);
          }
        } else {
          entry["value"] = v;
        }
      },
      value);
  return entry;
}

// One entry of the file, or why it cannot be one.
std::string ReadEntry(const json& entry, std::size_t index, SaveEntries& out) {
  // Entries are counted from 1 in messages, so index 0 is reported as "entry 1".
  const std::string where = "entry " + std::to_string(index + 1);
  if (!entry.is_object()) return where + " is not an object";
  const auto key = GetText(entry, "key");
  if (!key) return where + " has no key";
  const std::string named = "the entry \"" + *key + "\"";
  const auto type = entry.find("type");
  if (type == entry.end() || !type->is_string()) return named + " has no type";
  // Only finds whether a value is there under either name. For a string, GetText looks it up again
  // below and decodes the hexadecimal form.
  const auto value = entry.find("value") != entry.end() ? entry.find("value") : entry.find("valueHex");
  if (value == entry.end()) return named + " has no value";
  const std::string t = type->get<std::string>();
  store::Value v;
  if (t == "int") {
    // A number written with a fraction or exponent, such as 5.0, is parsed as floating point and
    // refused here, even when its value is whole.
    if (!value->is_number_integer()) return named + " is not a whole number";
    // Positive numbers are read as unsigned: one beyond 64 bits must not wrap round into range.
    const std::int64_t n = value->is_number_unsigned()
                               ? static_cast<std::int64_t>(std::min<std::uint64_t>(
                                     value->get<std::uint64_t>(), std::numeric_limits<std::int64_t>::max()))
                               : value->get<std::int64_t>();
    // The range is tested on 64 bits before the cast: 2147483648 is refused here, where a direct
    // cast to 32 bits would turn it into -2147483648.
    if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max())
      return named + " is a whole number too large for the game";
    v = static_cast<std::int32_t>(n);
  } else if (t == "float") {
    if (value->is_string()) {
      const std::string s = value->get<std::string>();
      if (s == "NaN") {
        v = std::numeric_limits<float>::quiet_NaN();
      } else if (s == "Infinity" || s == "-Infinity") {
        v = (s[0] == '-' ? -1.f : 1.f) * std::numeric_limits<float>::infinity();
      } else {
        return named + " is not a number";
      }
    } else {
      if (!value->is_number()) return named + " is not a number";
      const double d = value->get<double>();
      // The limit is the largest float, about 3.4e38. A value such as 1e39 is finite as a double
      // but has no finite float, so it is refused before the cast.
      if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        return named + " is a number too large for the game";
      v = static_cast<float>(d);
    }
  } else if (t == "string") {
    const auto text = GetText(entry, "value");
    if (!text) return named + " is not a text";
    v = *text;
  } else {
    return named + " has the unknown type \"" + t + "\"";
  }
  // The value is checked before it is moved into the result. The error already names the key, so
  // it is passed on unchanged.
  if (std::string problem = CheckSavedEntry(*key, v); !problem.empty()) return problem;
  // The entries are a JSON array, so a key can occur twice in it. emplace keeps the first and
  // reports the second, which refuses the file instead of letting one value win silently.
  if (!out.emplace(*key, std::move(v)).second) return named + " is there twice";
  return {};
}

}  // namespace

void ReplaceStoreEntries(store::KeyValueStore& store, const SaveEntries& entries) {
  // The keys to delete are collected first, so the walk over Entries() is finished before the
  // store changes.
  std::vector<std::string> gone;
  for (const auto& [key, value] : store.Entries())
    if (entries.find(key) == entries.end()) gone.push_back(key);
  for (const std::string& key : gone) store.DeleteKey(key);
  for (const auto& [key, value] : entries) {
    // The setter follows the type held in the variant, so an entry keeps its type in the store.
    // The last branch takes the strings.
    std::visit(
        [&store, &key = key](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, std::int32_t>) {
            store.SetInt(key, v);
          } else if constexpr (std::is_same_v<T, float>) {
            store.SetFloat(key, v);
          } else {
            store.SetString(key, v);
          }
        },
        value);
  }
}

std::filesystem::path KeepBackupBeforeImport(const std::filesystem::path& folder, const std::string& exported,
                                             std::int64_t unixSeconds, std::string& error) {
  // The error code keeps the file system calls from throwing. If exists() fails it answers false,
  // which ends the search for a free name below.
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const engine::LocalDateTime t = engine::CivilFromUnix(unixSeconds);
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  const std::string stem = std::string("before-import-") + stamp, ext(kSaveFileExtension);
  std::filesystem::path file = folder / (stem + ext);
  // The first name has no number and later ones count from 2: a second import within the same
  // second gets "before-import-20270103-180000-2" plus the extension.
  for (int n = 2; std::filesystem::exists(file, ec); ++n)
    file = folder / (stem + "-" + std::to_string(n) + ext);
  if (!app::WriteFileWhole(file, exported, error)) return {};
  return file;
}

// Table-driven, with the bits reflected: the table holds the remainder of each byte value and is
// built once, on the first call. The register starts with all bits set and is inverted at the end,
// so empty input gives "00000000" and "123456789" gives "cbf43926".
std::string Crc32Hex(std::string_view bytes) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
  crc ^= 0xFFFFFFFFu;
  char out[9];
  std::snprintf(out, sizeof out, "%08x", crc);
  return out;
}

// Entries come out in key order, since SaveEntries is a sorted map, so equal entries give equal
// text and an equal checksum. The game version must be valid UTF-8, because dump() throws on other
// text.
std::string WriteSaveFile(const SaveEntries& entries, std::string_view gameVersion) {
  json list = json::array();
  for (const auto& [key, value] : entries) list.push_back(EntryJson(key, value));
  json file = json::object();
  file["format"] = kFormatName;
  file["formatVersion"] = kSaveFormatVersion;
  file["gameVersion"] = gameVersion;
  // The checksum covers the entries as written compactly, which reading gives back exactly.
  file["checksum"] = "crc32:" + Crc32Hex(list.dump());
  // Moving empties the list, so this has to come after the checksum has been taken from it.
  file["entries"] = std::move(list);
  return file.dump(1) + "\n";
}

SaveFileRead ReadSaveFile(std::string_view text) {
  SaveFileRead read;
  // Every refusal goes through here, so entries read before a bad one are dropped and no caller
  // sees part of a save.
  auto refuse = [&read](std::string why) {
    read.error = std::move(why);
    read.entries.clear();
    return read;
  };
  if (text.size() > kMaxSaveFileBytes) return refuse("the file is too large to be a save");
  const json file = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (file.is_discarded())
    return refuse(text.empty() ? "the file is empty"
                               : "the file is not a save: it is not JSON, or it is cut short");
  // The object test has to come first, because value() throws on any other JSON type. A missing
  // field becomes null, which fails the comparison like a wrong name does.
  if (!file.is_object() || file.value("format", json()) != kFormatName)
    return refuse("the file is not a save");
  const json version = file.value("formatVersion", json());
  if (!version.is_number_integer() || version.get<std::int64_t>() < 1)
    return refuse("the save has no format version");
  // Tested before the checksum and the entries, so a save with a later layout is reported as newer
  // and not as damaged.
  if (version.get<std::int64_t>() > kSaveFormatVersion)
    return refuse("the save was made by a newer version of the game");
  const json gameVersion = file.value("gameVersion", json());
  read.gameVersion = gameVersion.is_string() ? gameVersion.get<std::string>() : "";
  const json entries = file.value("entries", json());
  const json checksum = file.value("checksum", json());
  if (!entries.is_array()) return refuse("the save holds no entries");
  if (!checksum.is_string()) return refuse("the save has no checksum");
  // The parsed entries are written compactly again and that text is summed. Changed spacing or
  // indentation in the file therefore still passes, while a changed key, type or value does not.
  if (checksum.get<std::string>() != "crc32:" + Crc32Hex(entries.dump()))
    return refuse("the checksum does not match: the file was changed or damaged");
  if (entries.size() > kMaxEntries) return refuse("the save holds more entries than a game has");
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (std::string problem = ReadEntry(entries[i], i, read.entries); !problem.empty())
      return refuse(problem);
  read.ok = true;
  return read;
}

}  // namespace persistence
