#pragma once
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/scene/ComponentRegistry.h"

namespace sf {

class GameObject;
class SceneContext;

/// Loads a scene file into the engine's scene:
///
///   { "physics": { "gravity": [0, -9.81], "layers": ["Default", "Ball", ...],
///                  "ignore": [["Ball", "Ball"]] },
///     "templates": [ object, ... ],
///     "objects":   [ object, ... ] }
///
/// An object is { "name", "tag", "layer", "active", "position" [x, y(, z)],
/// "rotation" (degrees about z, or [x, y, z]), "scale" (number, [x, y] or [x, y, z]),
/// "components": [ { "type": "...", fields... } ], "children": [ object, ... ] }, or
/// { "include": "file.json", "position": [...] } to take an object from another file of
/// the same folder. References name objects by path ("UISystem",
/// "Levels/LevelFunnel/Finishes/High", "Templates/Ball").
///
/// Every error throws LoadError naming the file, the object path and the field.
/// Created runs on every component once the whole scene is loaded and resolved.
class SceneLoader {
 public:
  /// Takes the engine (a SceneContext) whose scene and physics world it fills.
  SceneLoader(SceneContext& context, const ComponentRegistry& registry)
      : context_(context), registry_(registry) {}

  void LoadFile(const std::filesystem::path& file);
  /// `name` stands for the file in error messages; includes resolve against `folder`.
  void LoadJson(const nlohmann::json& scene, const std::string& name,
                const std::filesystem::path& folder = {});

 private:
  SceneContext& context_;
  const ComponentRegistry& registry_;
};

/// Reads and parses a JSON file; LoadError on a missing file or bad JSON, on anything
/// but a plain file (a folder, a pipe, a device: never blocks) and on a file past 16 MiB
/// or nested more than 256 levels deep.
nlohmann::json ReadJsonFile(const std::filesystem::path& file);
/// Parses JSON text with the same depth limit; `name` stands for it in errors.
nlohmann::json ParseJsonText(const std::string& text, const std::string& name);

}  // namespace sf
