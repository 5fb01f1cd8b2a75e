/*
 * Answers typed reads from the in-memory map and reports changes to the OnChanged hook, through
 * which a derived store learns what to commit. The three setters all go through Put, which stops a
 * write that changes nothing before it reaches the hook; DeleteKey calls the hook itself with a
 * null value. The map is updated before the hook runs.
 */
#include "platform/store/key_value_store.h"

#include "platform/app/portable_numbers.h"

namespace store {

namespace {

// Floats compare by bits: -0 then replaces +0, and writing the same NaN again is no change.
bool SameValue(const Value& a, const Value& b) {
  const auto* fa = std::get_if<float>(&a);
  const auto* fb = std::get_if<float>(&b);
  if (fa && fb) return portable::FloatBits(*fa) == portable::FloatBits(*fb);
  // Variants of different types are unequal, so writing the float 1 over the int 1 is a change and
  // also changes the entry's type.
  return a == b;
}

}  // namespace

const char* TypeName(const Value& value) {
  // The cases follow the order of the alternatives in Value, so reordering them there means
  // changing this switch too.
  switch (value.index()) {
    case 0:
      return "int";
    case 1:
      return "float";
    default:
      return "string";
  }
}

// The map's std::less<> comparator lets a string_view be looked up without first building a
// std::string.
bool KeyValueStore::HasKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }

std::int32_t KeyValueStore::GetInt(std::string_view key, std::int32_t fallback) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return fallback;
  const auto* v = std::get_if<std::int32_t>(&it->second);
  return v ? *v : fallback;
}

float KeyValueStore::GetFloat(std::string_view key, float fallback) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return fallback;
  const auto* v = std::get_if<float>(&it->second);
  return v ? *v : fallback;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return std::string(fallback);
  const auto* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(fallback);
}

void KeyValueStore::SetInt(std::string_view key, std::int32_t value) { Put(key, value); }
void KeyValueStore::SetFloat(std::string_view key, float value) { Put(key, value); }
void KeyValueStore::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

void KeyValueStore::DeleteKey(std::string_view key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return;
  // The erase destroys the map's own key, so the name is copied first for OnChanged to use.
  std::string name = it->first;
  entries_.erase(it);
  OnChanged(name, nullptr);
}

void KeyValueStore::Put(std::string_view key, Value value) {
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    it = entries_.emplace(std::string(key), std::move(value)).first;
  } else if (SameValue(it->second, value)) {
    return;  // unchanged values cost no disk write
  } else {
    it->second = std::move(value);
  }
  OnChanged(it->first, &it->second);
}

}  // namespace store
