#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/component_registry.h"
#include "platform/engine/scene.h"

namespace scene {

// What a load produced: the scene (null when the data could not be used at all) and every
// problem met on the way (unknown types, bad field values, unresolved paths).
struct LoadResult {
  std::unique_ptr<engine::Scene> scene;
  std::vector<std::string> errors;
  // The "automation" block of the scene data: object paths the driver reports on.
  nlohmann::json automation = nlohmann::json::object();
};

// Builds a scene from its data. The scene is not begun: the caller calls Begin(). Files the
// data names (the catalogue) are read from `assetsDir`.
LoadResult LoadScene(const nlohmann::json& data, engine::Services& services,
                     const engine::ComponentRegistry& registry, const std::filesystem::path& assetsDir = {});
// Reads and parses the file first; a missing or malformed file gives a null scene. The
// assets folder is the one holding the file's folder.
LoadResult LoadSceneFile(const std::string& path, engine::Services& services,
                         const engine::ComponentRegistry& registry);

}  // namespace scene
