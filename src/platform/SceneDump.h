#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace sf {

class Engine;

/// The whole live scene as one JSON array, one entry per object, parents before their
/// children: for scripted play and tests, which find controls by what they are and
/// what they say rather than by guessing paths. Each entry holds
///   path        names from the top-level object down, joined by "/" (as `tap` takes them)
///   active      active in the hierarchy
///   tag, layer  the tag and the physics layer's name
///   components  the type names of its components, in order
/// and, where the object has them:
///   text        the text its label shows (or its button's caption)
///   enabled     its button can be pressed
///   actions     its button's actions as the scene data writes them: target, action,
///               value (and component, where one is named)
///   fill        the fraction its progress bar (or filled image) shows
///   picture     the picture shown (its image, button or sprite), as a list of parts in
///               the scene data's form
///   rect        [x, y, width, height] of its box on the screen in design units
///               (540 x 960, y down), for UI objects
///   textRect    [x, y, width, height] of the text it draws (its label or caption), in
///               design units: a world label where the main camera shows it
///   fontSize    the size that text is drawn at, in design pixels
///   spriteRect  [x, y, width, height] of a world sprite where the main camera shows it,
///               in design units (an upright box, grown to the sprite's floor)
class SceneDump {
 public:
  static nlohmann::json ToJson(Engine& engine);
  /// Writes the dump to `file`; false, with `error` set, when it cannot be written.
  static bool Write(Engine& engine, const std::filesystem::path& file, std::string& error);
};

}  // namespace sf
