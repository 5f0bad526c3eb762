/*
 * Reads gravity, layer names and the pairs of layers that don't collide, and applies them to the
 * world in that order. The layers must be defined before the pairs, which refer to them by name.
 */
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/physics/Physics.h"
#include "platform/scene/FieldReader.h"

namespace sf {

void PhysicsWorld::LoadSettings(FieldReader& f) {
  Vec2 gravity = f.GetVec2("gravity", {0, -9.81f});
  if (std::abs(gravity.x) > 1e4f || std::abs(gravity.y) > 1e4f) f.Fail("gravity", "each number must be from -10000 to 10000");
  SetGravity(gravity);
  std::vector<std::string> layers = f.Strings("layers");
  if (layers.empty() || layers.size() > size_t(kMaxLayers)) f.Fail("layers", "expected 1 to 16 layer names");
  DefineLayers(layers);
  // A null result skips the block, so no pair is switched off here.
  if (const nlohmann::json* ignore = f.Raw("ignore")) {
    if (!ignore->is_array()) f.Fail("ignore", "expected a list of [layer, layer] pairs");
    for (const nlohmann::json& pair : *ignore) {
      // Type and size are tested first because indexing a const JSON array past its end is
      // undefined.
      if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
        f.Fail("ignore", "expected [layer, layer] pairs");
      int a = LayerFromName(pair[0].get<std::string>()), b = LayerFromName(pair[1].get<std::string>());
      if (a < 0 || b < 0) f.Fail("ignore", "names a layer that is not defined");
      SetLayersCollide(a, b, false);
    }
  }
}

}  // namespace sf
