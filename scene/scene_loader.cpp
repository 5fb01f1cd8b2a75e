/*
 * Builds a scene from JSON in three passes. The first creates the objects and attaches their
 * components, but only notes down component fields and template copies. The second fills the
 * fields, once the objects they may refer to exist, and the third places the copies. The notes
 * point into the JSON data, so it must stay alive and unchanged until the last pass ends. Errors
 * are collected and building goes on where it can; a missing required reference or a JSON
 * exception discards the scene.
 */
#include "scene/scene_loader.h"

#include <fstream>

#include "scene/catalogue_expansion.h"
#include "scene/json_fields.h"

namespace scene {

using nlohmann::json;

namespace {

// A component already attached to its object whose fields are still unread. The component belongs
// to the object and the node to the scene data.
struct PendingComponent {
  engine::Component* component;
  const json* node;
  std::string where;
};

// A template copy met in the first pass, with the number of children its parent had at that
// moment.
struct PendingCopy {
  engine::GameObject* parent;
  std::size_t index;
  const json* node;
};

// The order of calls matters: Objects for the templates and for the live tree, then ApplyFields,
// then PlaceCopies.
class Builder {
 public:
  Builder(engine::Scene& scene, const engine::ComponentRegistry& registry, std::vector<std::string>& errors)
      : scene_(scene), registry_(registry), errors_(errors) {}

  void Objects(const json& list, engine::GameObject& parent) {
    if (!list.is_array()) {
      errors_.push_back(Where(parent) + ": \"children\" must be a list");
      return;
    }
    for (const json& node : list) Object(node, parent);
  }

  // Runs after both trees are built, since a field may name an object that comes later in the
  // data. A path such as "@Card" is looked up as "Card" among the templates. Template copies do
  // not exist yet at this point, so a field cannot refer to one.
  void ApplyFields() {
    auto resolve = [this](const std::string& path) -> engine::GameObject* {
      return path.starts_with("@") ? scene_.FindTemplate(path.substr(1)) : scene_.Find(path);
    };
    for (auto& p : components_) {
      JsonFieldReader reader(*p.node, resolve, p.where, errors_);
      p.component->VisitFields(reader);
      for (auto& key : reader.UnusedKeys()) errors_.push_back(p.where + ": unknown field \"" + key + "\"");
      // Once set, the flag stays set, so one incomplete component is enough to refuse the scene.
      missingRequired_ = missingRequired_ || reader.missingRequired();
    }
  }
  // A component was left without a reference it cannot work without.
  bool missingRequired() const { return missingRequired_; }

  // Comes after ApplyFields so that the templates have their fields filled in before they are
  // copied. An unknown template is reported and skipped.
  void PlaceCopies() {
    for (auto& copy : copies_) {
      // The first pass queued only nodes whose "template" is a string, so this conversion does not
      // throw.
      const std::string path = (*copy.node)["template"].get<std::string>();
      engine::GameObject* source = scene_.FindTemplate(path);
      if (!source) {
        errors_.push_back(Where(*copy.parent) + ": no template \"" + path + "\"");
        continue;
      }
      engine::GameObject& object = scene_.Instantiate(*source, copy.parent);
      object.SetSiblingIndex(copy.index);
      // Applies the position, scale, size and anchor given beside "template"; those left out keep
      // the template's values.
      Transform(*copy.node, object);
    }
  }

 private:
  static std::string Where(const engine::GameObject& o) { return o.Path().empty() ? "<root>" : o.Path(); }

  void Object(const json& node, engine::GameObject& parent) {
    if (!node.is_object()) {
      errors_.push_back(Where(parent) + ": an object must be a JSON object");
      return;
    }
    int count = 1;
    // Without "repeat" one object is made; a count of 0 makes none and is not an error.
    if (auto r = node.find("repeat"); r != node.end()) {
      if (!r->is_number_integer() || r->get<int>() < 0 || r->get<int>() > 10000) {
        errors_.push_back(Where(parent) + ": \"repeat\" must be a count from 0 to 10000");
        return;
      }
      count = r->get<int>();
    }
    int first = 1;
    if (auto f = node.find("firstNumber"); f != node.end() && f->is_number_integer()) first = f->get<int>();
    // The number for the name and the zero-based position are passed separately: "repeat" 3 with
    // "firstNumber" 5 gives numbers 5, 6, 7 at positions 0, 1, 2.
    for (int copy = 0; copy < count; ++copy) One(node, parent, first + copy, copy, node.contains("repeat"));
  }

  // One object; with "repeat", "{n}" in its name is the copy's number (counting from
  // "firstNumber", default 1) and "activeCount" makes only the first copies active.
  void One(const json& node, engine::GameObject& parent, int n, int copy, bool repeated) {
    std::string name = node.value("name", std::string{});
    // Replaces every "{n}", so "Slot{n}" with number 2 becomes "Slot2". The loop ends because the
    // inserted digits cannot form a new "{n}". Without "repeat" the mark stays in the name.
    if (repeated)
      for (std::size_t at; (at = name.find("{n}")) != std::string::npos;)
        name.replace(at, 3, std::to_string(n));
    if (auto t = node.find("template"); t != node.end()) {
      if (!t->is_string()) {
        errors_.push_back(Where(parent) + ": \"template\" must be a template path");
        return;
      }
      copies_.push_back({&parent, parent.childCount(), &node});
      return;
    }
    engine::GameObject& object = scene_.CreateObject(name, &parent);
    if (auto tag = node.find("tag"); tag != node.end() && tag->is_string())
      object.SetTag(tag->get<std::string>());
    bool active = node.value("active", true);
    // "activeCount" takes precedence over "active" and is compared with the position, not the
    // number: 5 copies with an "activeCount" of 2 leave the first two active, whatever
    // "firstNumber" says.
    if (repeated && node.contains("activeCount")) active = copy < node.value("activeCount", 0);
    object.SetActive(active);
    Transform(node, object);
    if (auto comps = node.find("components"); comps != node.end()) {
      if (!comps->is_array()) {
        errors_.push_back(Where(object) + ": \"components\" must be a list");
      } else {
        for (const json& c : *comps) Component(c, object);
      }
    }
    // Recurses with the new object as parent, so a parent and its components exist before its
    // children.
    if (auto children = node.find("children"); children != node.end()) Objects(*children, object);
  }

  // Borrows the field reader for its shape checks. The resolver can return null because none of
  // these four fields is an object reference. UnusedKeys is not asked, since the node also holds
  // keys such as "name" and "children".
  void Transform(const json& node, engine::GameObject& object) {
    std::vector<std::string>& errors = errors_;
    JsonFieldReader reader(
        node, [](const std::string&) { return nullptr; }, Where(object), errors);
    reader.Field("position", object.localPosition);
    reader.Field("scale", object.localScale);
    reader.Field("size", object.size);
    reader.Field("anchor", object.anchor);
  }

  void Component(const json& node, engine::GameObject& object) {
    const std::string type = node.is_object() ? node.value("type", std::string{}) : std::string{};
    auto component = registry_.Create(type);
    if (!component) {
      errors_.push_back(Where(object) + ": unknown component type \"" + type + "\"");
      return;
    }
    // Ownership passes to the object; the returned reference is what the field pass uses later.
    engine::Component& added = object.AddComponent(std::move(component));
    // A component may start switched off (a label the game shows later).
    if (auto on = node.find("enabled"); on != node.end() && on->is_boolean()) added.enabled = on->get<bool>();
    // The label places later errors, for example "Menu/Play:Button.size" for a field named size.
    components_.push_back({&added, &node, Where(object) + ":" + type});
  }

  engine::Scene& scene_;
  const engine::ComponentRegistry& registry_;
  std::vector<std::string>& errors_;
  std::vector<PendingComponent> components_;
  std::vector<PendingCopy> copies_;
  bool missingRequired_ = false;
};

}  // namespace

// A non-null scene does not mean the data was free of errors: an unknown component type, for one,
// is only listed. A caller should look at both parts of the result.
LoadResult LoadScene(const json& source, engine::Services& services,
                     const engine::ComponentRegistry& registry, const std::filesystem::path& assetsDir) {
  LoadResult result;
  if (!source.is_object()) {
    result.errors.push_back("the scene data must be a JSON object");
    return result;
  }
  // The source is const, so the expansion works on a copy. That copy is also what the builder's
  // notes point into, so it has to outlive the builder.
  json data = source;
  ExpandCatalogue(data, assetsDir, result.errors);
  result.scene = std::make_unique<engine::Scene>(services);
  engine::Scene& scene = *result.scene;
  if (auto camera = data.find("camera"); camera != data.end() && camera->is_object()) {
    JsonFieldReader reader(
        *camera, [](const std::string&) { return nullptr; }, "camera", result.errors);
    reader.Field("worldHeight", scene.camera().worldHeight);
    reader.Field("center", scene.camera().center);
    reader.Field("aspect", scene.camera().aspect);
    reader.Field("screenSize", scene.camera().screenSize);
  }
  if (auto a = data.find("automation"); a != data.end() && a->is_object()) result.automation = *a;

  // Some reads convert without a check of their own: an "active" holding a text makes node.value
  // throw. The handler turns that into an error and drops the half-built scene.
  try {
    Builder builder(scene, registry, result.errors);
    if (auto t = data.find("templates"); t != data.end()) builder.Objects(*t, scene.templates());
    if (auto o = data.find("objects"); o != data.end()) builder.Objects(*o, scene.root());
    builder.ApplyFields();
    builder.PlaceCopies();
    // Its controllers would fail later, one by one and quietly: refuse the scene now.
    if (builder.missingRequired()) result.scene.reset();
  } catch (const json::exception& e) {
    // A value of the wrong JSON type where the loader needed a specific one.
    result.errors.push_back(std::string("the scene data is malformed: ") + e.what());
    result.scene.reset();
  }
  return result;
}

LoadResult LoadSceneFile(const std::string& path, engine::Services& services,
                         const engine::ComponentRegistry& registry) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    LoadResult result;
    result.errors.push_back("cannot read the scene file " + path);
    return result;
  }
  // With exceptions off, a syntax error gives a discarded value, tested below. Comments in the
  // file are allowed.
  json data = json::parse(in, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
  if (data.is_discarded()) {
    LoadResult result;
    result.errors.push_back("the scene file " + path + " is not valid JSON");
    return result;
  }
  // Goes up two levels: "assets/scenes/main.json" gives "assets".
  return LoadScene(data, services, registry, std::filesystem::path(path).parent_path().parent_path());
}

}  // namespace scene
