/*
 * Moves component fields between JSON and C++ members. On reading, a component's VisitFields calls
 * Field for its members, the member's type picks the overload, Take finds the value and marks its
 * key as used, and the overload checks the shape before it assigns. Problems are added to an error
 * list owned by the caller, and reading goes on with the next field. UnusedKeys is meaningful only
 * after the fields have been visited, because it reports what Take was never asked for. The writer
 * goes the other way and turns object pointers into paths.
 */
#include "scene/json_fields.h"

#include <cmath>
#include <limits>

#include "platform/engine/game_object.h"

namespace scene {

using nlohmann::json;

// The node and the error list are held by reference, so both must outlive the reader.
JsonFieldReader::JsonFieldReader(const json& node, PathResolver resolve, std::string where,
                                 std::vector<std::string>& errors)
    : node_(node), resolve_(std::move(resolve)), where_(std::move(where)), errors_(errors) {}

// The key counts as used even if its value then proves to have the wrong shape, so one mistake is
// not reported a second time as an unknown field. An absent key gives null without an error, and
// the field keeps its default. The returned pointer leads into the node.
const json* JsonFieldReader::Take(const char* name) {
  if (!node_.is_object()) return nullptr;
  auto it = node_.find(name);
  if (it == node_.end()) return nullptr;
  used_.insert(name);
  return &*it;
}

void JsonFieldReader::Error(const char* name, const std::string& what) {
  errors_.push_back(where_ + "." + name + ": " + what);
}

// The caller judges isSet from the field's current value, so this has to come after the Field call
// that fills it. Besides the error it sets a flag, which the scene loader uses to refuse the whole
// scene.
void JsonFieldReader::Required(const char* name, bool isSet) {
  if (isSet) return;
  missingRequired_ = true;
  Error(name, "required, but the scene does not set it (or names nothing)");
}

std::vector<std::string> JsonFieldReader::UnusedKeys() const {
  std::vector<std::string> unused;
  if (!node_.is_object()) return unused;
  // "type" and "enabled" are read by the scene loader directly and never pass through Take, so
  // they are exempted here.
  for (auto& [key, value] : node_.items())
    if (key != "type" && key != "enabled" && !used_.count(key)) unused.push_back(key);
  return unused;
}

void JsonFieldReader::Field(const char* name, bool& value) {
  if (const json* j = Take(name)) {
    if (j->is_boolean())
      value = j->get<bool>();
    else
      Error(name, "expected true or false");
  }
}

void JsonFieldReader::Field(const char* name, std::int32_t& value) {
  if (const json* j = Take(name)) {
    // The value is compared as 64-bit before it is narrowed: 3000000000 is refused instead of
    // wrapping to a negative number. A number written as 1.0 is not an integer to the JSON library
    // and is refused too.
    if (j->is_number_integer() && j->get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
        j->get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max())
      value = static_cast<std::int32_t>(j->get<std::int64_t>());
    else
      Error(name, "expected a 32-bit whole number");
  }
}

void JsonFieldReader::Field(const char* name, std::int64_t& value) {
  if (const json* j = Take(name)) {
    // The library keeps large positive numbers as unsigned, and reading 9223372036854775808 as
    // signed would give a negative value. The unsigned test refuses it first.
    if (j->is_number_integer() && !(j->is_number_unsigned() && j->get<std::uint64_t>() > INT64_MAX))
      value = j->get<std::int64_t>();
    else
      Error(name, "expected a whole number");
  }
}

void JsonFieldReader::Field(const char* name, float& value) {
  if (const json* j = Take(name)) {
    if (j->is_number() && std::isfinite(j->get<double>()))
      value = static_cast<float>(j->get<double>());
    else
      Error(name, "expected a number");
  }
}

void JsonFieldReader::Field(const char* name, std::string& value) {
  if (const json* j = Take(name)) {
    if (j->is_string())
      value = j->get<std::string>();
    else
      Error(name, "expected a text");
  }
}

namespace {
// Both bounds are inclusive. The whole array is checked before a caller reads any element, so a
// bad last number cannot leave a vector or colour half assigned.
bool NumberArray(const json& j, std::size_t min, std::size_t max) {
  if (!j.is_array() || j.size() < min || j.size() > max) return false;
  for (auto& e : j)
    if (!e.is_number() || !std::isfinite(e.get<double>())) return false;
  return true;
}
}  // namespace

void JsonFieldReader::Field(const char* name, engine::Vec2& value) {
  if (const json* j = Take(name)) {
    if (NumberArray(*j, 2, 2))
      value = {(*j)[0].get<float>(), (*j)[1].get<float>()};
    else
      Error(name, "expected [x, y]");
  }
}

void JsonFieldReader::Field(const char* name, engine::Vec3& value) {
  if (const json* j = Take(name)) {
    // With two numbers the old z is kept: [5, 6] applied to a z of -1 gives (5, 6, -1).
    if (NumberArray(*j, 2, 3))
      value = {(*j)[0].get<float>(), (*j)[1].get<float>(), j->size() == 3 ? (*j)[2].get<float>() : value.z};
    else
      Error(name, "expected [x, y] or [x, y, z]");
  }
}

void JsonFieldReader::Field(const char* name, engine::Color& value) {
  const json* j = Take(name);
  if (!j) return;
  // Numbers are taken as they are, without the division by 255 that the text form gets. Three
  // numbers mean an alpha of 1.
  if (NumberArray(*j, 3, 4)) {
    value = {(*j)[0].get<float>(), (*j)[1].get<float>(), (*j)[2].get<float>(),
             j->size() == 4 ? (*j)[3].get<float>() : 1.0f};
    return;
  }
  // "#rrggbb" or "#rrggbbaa"
  if (j->is_string()) {
    const std::string s = j->get<std::string>();
    // The length and digit checks come first so that std::stoi cannot throw in channel().
    // "#ff8000" gives 255/255 = 1, 128/255 = about 0.5, 0 and alpha 1; offset 7 is read only when
    // nine characters are present.
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
        s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
      auto channel = [&](std::size_t at) {
        return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255;
      };
      value = {channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f};
      return;
    }
  }
  Error(name, "expected [r, g, b, a] or \"#rrggbb\"");
}

// An explicit null is a valid way to say "no object" and gives no error. A wrong type or an
// unknown path also gives null, but is reported.
engine::GameObject* JsonFieldReader::Resolve(const char* name, const json& value) {
  if (value.is_null()) return nullptr;
  if (!value.is_string()) {
    Error(name, "expected an object path");
    return nullptr;
  }
  engine::GameObject* found = resolve_(value.get<std::string>());
  if (!found) Error(name, "no object at \"" + value.get<std::string>() + "\"");
  return found;
}

void JsonFieldReader::Field(const char* name, engine::GameObject*& value) {
  // The result is assigned even when it is null, so a path that is not found clears the pointer.
  if (const json* j = Take(name)) value = Resolve(name, *j);
}

void JsonFieldReader::Field(const char* name, std::vector<std::int32_t>& value) {
  const json* j = Take(name);
  if (!j) return;
  if (!j->is_array()) return Error(name, "expected a list of whole numbers");
  // Elements are gathered in a separate list, so one of the wrong type leaves the field's old
  // contents untouched.
  std::vector<std::int32_t> out;
  for (auto& e : *j) {
    if (!e.is_number_integer()) return Error(name, "expected a list of whole numbers");
    out.push_back(static_cast<std::int32_t>(e.get<std::int64_t>()));
  }
  value = std::move(out);
}

void JsonFieldReader::Field(const char* name, std::vector<float>& value) {
  const json* j = Take(name);
  if (!j) return;
  // An empty list is valid here and empties the field. The check covers all elements before
  // clear(), so a refused list changes nothing.
  if (!NumberArray(*j, 0, SIZE_MAX)) return Error(name, "expected a list of numbers");
  value.clear();
  for (auto& e : *j) value.push_back(e.get<float>());
}

void JsonFieldReader::Field(const char* name, std::vector<std::string>& value) {
  const json* j = Take(name);
  if (!j) return;
  std::vector<std::string> out;
  if (!j->is_array()) return Error(name, "expected a list of texts");
  for (auto& e : *j) {
    if (!e.is_string()) return Error(name, "expected a list of texts");
    out.push_back(e.get<std::string>());
  }
  value = std::move(out);
}

void JsonFieldReader::Field(const char* name, std::vector<engine::GameObject*>& value) {
  const json* j = Take(name);
  if (!j) return;
  // "Path/*" stands for every child of Path, in order (the catalogue's templates).
  if (j->is_string() && j->get<std::string>().ends_with("/*")) {
    const std::string path = j->get<std::string>();
    engine::GameObject* parent = resolve_(path.substr(0, path.size() - 2));
    if (!parent) return Error(name, "no object at \"" + path.substr(0, path.size() - 2) + "\"");
    value = parent->Children();
    return;
  }
  if (!j->is_array()) return Error(name, "expected a list of object paths");
  value.clear();
  // An entry that cannot be resolved stays in the list as null, so positions still match the data:
  // a bad second path out of three gives three entries with null in the middle.
  for (auto& e : *j) value.push_back(Resolve(name, e));
}

void JsonFieldReader::Field(const char* name, std::vector<engine::PersistentCall>& value) {
  const json* j = Take(name);
  if (!j) return;
  if (!j->is_array()) return Error(name, "expected a list of listeners");
  value.clear();
  for (auto& e : *j) {
    // A malformed listener is reported and dropped while the rest are still added, so the list can
    // end up shorter than the data.
    if (!e.is_object() || !e.contains("method") || !e["method"].is_string() || !e.contains("component") ||
        !e["component"].is_string()) {
      Error(name, "a listener needs \"target\", \"component\" and \"method\"");
      continue;
    }
    engine::PersistentCall call;
    call.target = e.contains("target") ? Resolve(name, e["target"]) : nullptr;
    call.component = e["component"].get<std::string>();
    call.method = e["method"].get<std::string>();
    // Integers are tested before general numbers because is_number() is true for both: 3 is stored
    // as a 64-bit integer and 3.5 as a double. An argument of another kind, such as a list, leaves
    // arg at its default.
    if (auto a = e.find("arg"); a != e.end()) {
      if (a->is_boolean())
        call.arg = a->get<bool>();
      else if (a->is_number_integer())
        call.arg = a->get<std::int64_t>();
      else if (a->is_number())
        call.arg = a->get<double>();
      else if (a->is_string())
        call.arg = a->get<std::string>();
    }
    value.push_back(std::move(call));
  }
}

void JsonFieldWriter::Field(const char* name, engine::GameObject*& value) {
  out[name] = value ? json(value->Path()) : json(nullptr);
}

void JsonFieldWriter::Field(const char* name, std::vector<engine::GameObject*>& value) {
  json list = json::array();
  // Null pointers are written as null entries, so indexes match the vector.
  for (auto* o : value) list.push_back(o ? json(o->Path()) : json(nullptr));
  out[name] = list;
}

}  // namespace scene
