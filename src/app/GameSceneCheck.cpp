/*
 * Looks through a loaded scene for the five systems the game is played through and checks the
 * length of the lists they hold. Presence is checked for all systems before any list, and the
 * first failure ends the check with a LoadError, so one call reports one problem. The helpers
 * build messages that lead to the object and field at fault.
 */
#include "app/GameSceneCheck.h"

#include <vector>

#include "core/BallScoring.h"
#include "core/BallSystem.h"
#include "core/Catalogue.h"
#include "core/MoneySystem.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "progression/LevelSystem.h"
#include "progression/WeaponSystem.h"

namespace sf {

namespace {

// Walks up the parents and puts each name in front, giving "Root/Group/Spot" for a Spot two levels
// down.
std::string PathOf(const GameObject& o) {
  std::string path = o.Name();
  for (const GameObject* p = o.Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
  return path;
}

// Takes the first match in the order of AllActive. A system on an inactive object counts as
// missing.
template <class T>
T& Need(const Scene& scene, const std::string& file) {
  for (GameObject* o : scene.AllActive())
    if (auto* c = o->GetComponent<T>()) return *c;
  throw LoadError(file + ": the scene has no active object with a " + std::string(T::kTypeName) +
                  ", which the game needs");
}

// The count must match exactly, so a list that is too long is refused as well as one too short.
template <class T>
void NeedCount(const std::string& file, const T& c, const char* field, size_t have, size_t want, const char* what) {
  if (have == want) return;
  throw LoadError(file + ": " + PathOf(c.Object()) + ": " + std::string(T::kTypeName) + ": field '" + field +
                  "': " + std::to_string(have) + " entries, the game needs " + std::to_string(want) + " (" + what +
                  ")");
}

}  // namespace

void CheckGameScene(const Scene& scene, const std::string& file) {
  auto& balls = Need<BallSystem>(scene, file);
  auto& levels = Need<LevelSystem>(scene, file);
  auto& weapons = Need<WeaponSystem>(scene, file);
  auto& scoring = Need<BallScoring>(scene, file);
  // Only its presence matters here, so the returned reference is dropped.
  Need<MoneySystem>(scene, file);
  NeedCount(file, balls, "levels", balls.levels.size(), size_t(kLevelCount), "one per level");
  NeedCount(file, levels, "levels", levels.levels.size(), size_t(kLevelCount), "one per level");
  NeedCount(file, weapons, "weaponsUnused", weapons.weaponsUnused.size(), WeaponSystem::kMaxSpots,
            "one per weapon spot");
  if (scoring.finishes.empty())
    throw LoadError(file + ": " + PathOf(scoring.Object()) + ": BallScoring: field 'finishes': empty, so no ball "
                    "could ever pay");
}

}  // namespace sf
