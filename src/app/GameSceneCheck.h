#pragma once
#include <string>

namespace sf {

class Scene;

/// Checks a loaded scene against what the game needs to be played: one of each game
/// system, 18 levels wherever levels are listed, a weapon on every one of the 66
/// spots, finishes to score in. Throws LoadError naming the file, the object, the
/// field and what is wrong. The engine's loader checks each field alone; this sees the
/// whole scene, so small test scenes of a level or two still load.
void CheckGameScene(const Scene& scene, const std::string& file);

}  // namespace sf
