#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace scene {

// Expands the scene data's "catalogue" block in place:
//   "catalogue": {"file": "catalogue/cats.json",
//                 "expand": [{"into": "@Cats", "prototype": {object node}}, ...]}
// Every cat of the file becomes one copy of each prototype, appended to the children of the
// object node that "into" names ("@Path" among the templates, "Path" among the objects).
// Texts in a prototype may hold {name}, {tag}, {price}, {income}, {priceShort},
// {incomeShort}, {sprite} and {index} (the catalogue position, from 0). A malformed cat
// ends the expansion there, reported in `errors`; the cats before it stay.
void ExpandCatalogue(nlohmann::json& data, const std::filesystem::path& assetsDir,
                     std::vector<std::string>& errors);

}  // namespace scene
