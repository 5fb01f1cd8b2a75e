#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/fields.h"

namespace scene {

// Resolves an object reference written in scene data: "A/B" in the live tree, "@A/B" among
// the templates. Null when nothing has that path.
using PathResolver = std::function<engine::GameObject*(const std::string&)>;

// Fills a component's fields from a JSON object, by field name. A value of the wrong shape
// leaves the field as it was and is reported; keys no field asked for are reported by
// UnusedKeys().
class JsonFieldReader : public engine::FieldVisitor {
 public:
  JsonFieldReader(const nlohmann::json& node, PathResolver resolve, std::string where,
                  std::vector<std::string>& errors);

  void Field(const char* name, bool& value) override;
  void Field(const char* name, std::int32_t& value) override;
  void Field(const char* name, std::int64_t& value) override;
  void Field(const char* name, float& value) override;
  void Field(const char* name, std::string& value) override;
  void Field(const char* name, engine::Vec2& value) override;
  void Field(const char* name, engine::Vec3& value) override;
  void Field(const char* name, engine::Color& value) override;
  void Field(const char* name, engine::GameObject*& value) override;
  void Field(const char* name, std::vector<std::int32_t>& value) override;
  void Field(const char* name, std::vector<float>& value) override;
  void Field(const char* name, std::vector<std::string>& value) override;
  void Field(const char* name, std::vector<engine::GameObject*>& value) override;
  void Field(const char* name, std::vector<engine::PersistentCall>& value) override;

  void Required(const char* name, bool isSet) override;

  std::vector<std::string> UnusedKeys() const;
  // A required field was left unset.
  bool missingRequired() const { return missingRequired_; }

 private:
  const nlohmann::json* Take(const char* name);
  void Error(const char* name, const std::string& what);
  engine::GameObject* Resolve(const char* name, const nlohmann::json& value);

  const nlohmann::json& node_;
  PathResolver resolve_;
  std::string where_;
  std::vector<std::string>& errors_;
  std::set<std::string> used_;
  bool missingRequired_ = false;
};

// Writes a component's fields into a JSON object (the driver's view of a component).
class JsonFieldWriter : public engine::NullFieldVisitor {
 public:
  void Field(const char* name, bool& value) override { out[name] = value; }
  void Field(const char* name, std::int32_t& value) override { out[name] = value; }
  void Field(const char* name, std::int64_t& value) override { out[name] = value; }
  void Field(const char* name, float& value) override { out[name] = value; }
  void Field(const char* name, std::string& value) override { out[name] = value; }
  void Field(const char* name, engine::Vec2& value) override { out[name] = {value.x, value.y}; }
  void Field(const char* name, engine::Vec3& value) override { out[name] = {value.x, value.y, value.z}; }
  void Field(const char* name, engine::Color& value) override {
    out[name] = {value.r, value.g, value.b, value.a};
  }
  void Field(const char* name, engine::GameObject*& value) override;
  void Field(const char* name, std::vector<std::int32_t>& value) override { out[name] = value; }
  void Field(const char* name, std::vector<float>& value) override { out[name] = value; }
  void Field(const char* name, std::vector<std::string>& value) override { out[name] = value; }
  void Field(const char* name, std::vector<engine::GameObject*>& value) override;
  nlohmann::json out = nlohmann::json::object();
};

}  // namespace scene
