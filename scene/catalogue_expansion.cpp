/*
 * Fills the scene data with copies of prototype nodes, one per catalogue entry. ExpandCatalogue
 * first turns the cats into tables of placeholder texts, then takes the expansions in order:
 * FindEntry locates the target node, and Substitute fills in a fresh copy of the prototype.
 * Checked problems go to `errors`: a bad block or file ends the work, a bad cat shortens the
 * catalogue and a bad expansion is skipped.
 */
#include "scene/catalogue_expansion.h"

#include <fstream>
#include <map>

#include "core/currency.h"

namespace scene {

using nlohmann::json;

namespace {

void Substitute(json& value, const std::map<std::string, std::string>& words) {
  if (value.is_string()) {
    std::string text = value.get<std::string>();
    // Stepping past the inserted word keeps a word that contains its own key from looping forever.
    // Keys run in sorted order, so a name holding "{tag}" still has that replaced by the later
    // key.
    for (const auto& [key, word] : words)
      for (std::size_t at = 0; (at = text.find(key, at)) != std::string::npos; at += word.size())
        text.replace(at, key.size(), word);
    value = text;
  } else if (value.is_array() || value.is_object()) {
    for (auto& child : value) Substitute(child, words);
  }
}

// The object node at a "/"-separated path inside a list of nodes, or null.
json* FindEntry(json& list, std::string_view path) {
  json* children = &list;
  json* found = nullptr;
  // For "A/B" the first round finds A in the list and the second finds B among A's children. An
  // empty path skips the loop and gives null; among nodes of the same name the first wins.
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string part(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (!children || !children->is_array()) return nullptr;
    found = nullptr;
    for (json& node : *children)
      if (node.is_object() && node.contains("name") && node["name"].is_string() && node["name"] == part) {
        found = &node;
        break;
      }
    if (!found) return nullptr;
    // The caller appends to "children", so a matched node without the list gets an empty one, even
    // if a later part of the path is not found.
    if (!found->contains("children")) (*found)["children"] = json::array();
    children = &(*found)["children"];
  }
  return found;
}

std::string Short(const core::Amount& amount) {
  return core::AbbreviateLabel(amount).value_or(core::AmountText(amount));
}

}  // namespace

void ExpandCatalogue(json& data, const std::filesystem::path& assetsDir, std::vector<std::string>& errors) {
  auto block = data.find("catalogue");
  if (block == data.end()) return;
  // The object check must come first, as operator[] with a key throws on other types; on an object
  // a missing key becomes null and fails the type test.
  if (!block->is_object() || !(*block)["file"].is_string() || !(*block)["expand"].is_array()) {
    errors.push_back("catalogue: needs \"file\" and a list \"expand\"");
    return;
  }
  const std::filesystem::path file = assetsDir / (*block)["file"].get<std::string>();
  std::ifstream in(file, std::ios::binary);
  // With exceptions off, bad JSON gives a discarded value and an unopened file gives null; the
  // next check refuses both.
  json cats = in ? json::parse(in, nullptr, false) : json();
  if (!cats.is_object() || !cats["cats"].is_array()) {
    errors.push_back("catalogue: " + file.string() + " is missing or not a catalogue");
    return;
  }

  std::vector<std::map<std::string, std::string>> words;
  for (const json& cat : cats["cats"]) {
    // Equals the cat's catalogue position because the loop stops at the first bad cat; skipping
    // one instead would shift {index} for those after it.
    const std::size_t index = words.size();
    auto text = [&](const char* key) -> std::string {
      return cat.is_object() && cat.contains(key) && cat[key].is_string() ? cat[key].get<std::string>() : "";
    };
    const auto price = core::ParseAmount(text("price"));
    const auto income = core::ParseAmount(text("income"));
    if (text("name").empty() || text("tag").empty() || !price || !income) {
      errors.push_back("catalogue: cat " + std::to_string(index + 1) +
                       " needs a name, a tag and amounts for price and income; the catalogue ends before it");
      break;
    }
    words.push_back({{"{name}", text("name")},
                     {"{tag}", text("tag")},
                     {"{price}", core::AmountText(*price)},
                     {"{income}", core::AmountText(*income)},
                     {"{priceShort}", Short(*price)},
                     {"{incomeShort}", Short(*income)},
                     {"{incomeDoubleShort}", Short(core::Amount(*income * 2))},
                     {"{sprite}", text("sprite")},
                     {"{index}", std::to_string(index)}});
  }

  for (const json& expansion : (*block)["expand"]) {
    // `expansion` is const, so contains() has to precede operator[], which must not meet a missing
    // key there.
    if (!expansion.is_object() || !expansion.contains("into") || !expansion["into"].is_string() ||
        !expansion.contains("prototype") || !expansion["prototype"].is_object()) {
      errors.push_back("catalogue: every expansion needs \"into\" and a \"prototype\" object");
      continue;
    }
    std::string into = expansion["into"].get<std::string>();
    const bool amongTemplates = into.starts_with("@");
    if (amongTemplates) into.erase(0, 1);
    // This may add a key to `data` while `block` is in use; json objects are map-based, so the
    // iterator stays valid.
    json& list = data[amongTemplates ? "templates" : "objects"];
    if (list.is_null()) list = json::array();
    json* parent = FindEntry(list, into);
    if (!parent) {
      errors.push_back("catalogue: no object \"" + expansion["into"].get<std::string>() +
                       "\" to expand into");
      continue;
    }
    // "activeCount": only the first copies are shown (the rest wait for the game to show them).
    const std::size_t shown =
        expansion.contains("activeCount") && expansion["activeCount"].is_number_unsigned()
            ? expansion["activeCount"].get<std::size_t>()
            : words.size();
    for (std::size_t i = 0; i < words.size(); ++i) {
      json copy = expansion["prototype"];
      Substitute(copy, words[i]);
      // With five cats and an "activeCount" of 3, copies 3 and 4 become inactive while 0 to 2 keep
      // the prototype's own "active". A missing, negative or fractional count leaves them all as
      // the prototype has them.
      if (i >= shown) copy["active"] = false;
      (*parent)["children"].push_back(std::move(copy));
    }
  }
}

}  // namespace scene
