#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/engine/math.h"

namespace engine {

class GameObject;

// The argument a scene-set button listener passes to the method it calls.
using Arg = std::variant<std::monostate, bool, std::int64_t, double, std::string>;

// A button listener declared in the scene: call `method` of the component named
// `component` on `target`. Kept as data so a copied template calls its own copy.
struct PersistentCall {
  GameObject* target = nullptr;
  std::string component;
  std::string method;
  Arg arg;
};

// Walks the scene-set fields of a component by name. The scene loader fills them from
// data, a copy remaps object references into the copy, the driver reads them.
class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void Field(const char* name, bool& value) = 0;
  virtual void Field(const char* name, std::int32_t& value) = 0;
  virtual void Field(const char* name, std::int64_t& value) = 0;
  virtual void Field(const char* name, float& value) = 0;
  virtual void Field(const char* name, std::string& value) = 0;
  virtual void Field(const char* name, Vec2& value) = 0;
  virtual void Field(const char* name, Vec3& value) = 0;
  virtual void Field(const char* name, Color& value) = 0;
  virtual void Field(const char* name, GameObject*& value) = 0;
  virtual void Field(const char* name, std::vector<std::int32_t>& value) = 0;
  virtual void Field(const char* name, std::vector<float>& value) = 0;
  virtual void Field(const char* name, std::vector<std::string>& value) = 0;
  virtual void Field(const char* name, std::vector<GameObject*>& value) = 0;
  virtual void Field(const char* name, std::vector<PersistentCall>& value) = 0;
  // Called right after a field the component cannot work without, saying whether it holds a
  // value now. The scene loader refuses a scene that leaves such a field unset.
  virtual void Required(const char* /*name*/, bool /*isSet*/) {}
};

// A reference the component cannot work without.
inline void RequiredField(FieldVisitor& v, const char* name, GameObject*& value) {
  v.Field(name, value);
  v.Required(name, value != nullptr);
}
// A list the component cannot work without: not empty, and no entry unset.
inline void RequiredField(FieldVisitor& v, const char* name, std::vector<GameObject*>& value) {
  v.Field(name, value);
  bool set = !value.empty();
  for (GameObject* o : value) set = set && o != nullptr;
  v.Required(name, set);
}

// A visitor that ignores everything; derive and override only what you need.
class NullFieldVisitor : public FieldVisitor {
 public:
  void Field(const char*, bool&) override {}
  void Field(const char*, std::int32_t&) override {}
  void Field(const char*, std::int64_t&) override {}
  void Field(const char*, float&) override {}
  void Field(const char*, std::string&) override {}
  void Field(const char*, Vec2&) override {}
  void Field(const char*, Vec3&) override {}
  void Field(const char*, Color&) override {}
  void Field(const char*, GameObject*&) override {}
  void Field(const char*, std::vector<std::int32_t>&) override {}
  void Field(const char*, std::vector<float>&) override {}
  void Field(const char*, std::vector<std::string>&) override {}
  void Field(const char*, std::vector<GameObject*>&) override {}
  void Field(const char*, std::vector<PersistentCall>&) override {}
};

}  // namespace engine
