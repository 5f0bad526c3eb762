/*
 * Turns a LEVEL:WEAPON text into weapons standing on a level's free spots. PlaceFromOption parses
 * the text, then takes one of two routes: through the scene's WeaponSystem if there is one, or by
 * copying the kind's template onto each spot directly. The helpers hand their reason for failing
 * back in a shared error string, which PlaceFromOption alone prints.
 */
#include "app/WeaponPlacement.h"

#include <charconv>
#include <cstdio>
#include <vector>

#include "core/Catalogue.h"
#include "platform/Engine.h"
#include "platform/scene/GameObject.h"
#include "progression/WeaponSystem.h"
#include "platform/physics/Physics.h"

namespace sf {

namespace {

std::string WithoutSpaces(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != ' ') out += c;
  return out;
}

/// The id the text names: a number below `count`, or one of `names`.
template <size_t N>
int IdFrom(std::string_view text, const std::array<std::string_view, N>& names) {
  // Text that is a number from end to end is judged as an id alone: "5" gives 5, and "18" gives -1
  // without trying the names. Anything else, such as "5x" or a number too large for int, goes on
  // to the name comparison, which is case-sensitive.
  int id = -1;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
  if (ec == std::errc() && end == text.data() + text.size()) return id >= 0 && id < int(N) ? id : -1;
  std::string wanted = WithoutSpaces(text);
  for (size_t i = 0; i < N; ++i)
    if (WithoutSpaces(names[i]) == wanted) return int(i);
  return -1;
}

WeaponSystem* FindWeaponSystem(Scene& scene) {
  for (GameObject* o : scene.AllActive())
    if (auto* w = o->GetComponent<WeaponSystem>()) return w;
  return nullptr;
}

}  // namespace

bool ParseLevelWeapon(std::string_view text, int& level, int& weaponId, std::string& error) {
  size_t colon = text.find(':');
  if (colon == std::string_view::npos) {
    error = "expected LEVEL:WEAPON, not '" + std::string(text) + "'";
    return false;
  }
  // Both outputs are written even on failure, where either may be -1, so callers must check the
  // result before using them as indices. If both sides are wrong, the error names the level.
  level = IdFrom(text.substr(0, colon), kLevelNames);
  weaponId = IdFrom(text.substr(colon + 1), kWeaponNames);
  if (level < 0) error = "'" + std::string(text.substr(0, colon)) + "' is no level (0-17 or a level name)";
  else if (weaponId < 0) error = "'" + std::string(text.substr(colon + 1)) + "' is no weapon kind (0-17 or a name)";
  return level >= 0 && weaponId >= 0;
}

// Both ids must already be in range, as they index the name tables unchecked.
int PlaceWeapons(Engine& engine, int level, int weaponId, std::string& error) {
  Scene& scene = engine.GetScene();
  std::string kind = WithoutSpaces(kWeaponNames[size_t(weaponId)]);
  const GameObject* weaponTemplate = scene.FindTemplate(kind);
  if (!weaponTemplate) {
    error = "the " + std::string(kWeaponNames[size_t(weaponId)]) + " has no weapon template yet";
    return -1;
  }
  int spotLayer = engine.Physics().LayerFromName(names::kWeaponSpotLayer);
  // Handles are gathered before anything is placed, because the loop below adds, moves and
  // deactivates objects in the scene being searched.
  std::vector<ObjectHandle> spots;
  for (GameObject* o : scene.FindAllWithTag(kLevelNames[size_t(level)]))
    if (o->Layer() == spotLayer) spots.push_back(o->Handle());
  int placed = 0;
  for (ObjectHandle h : spots) {
    GameObject* spot = scene.Get(h);
    if (!spot) continue;
    spot->SetActive(false);
    // The spot's position and parent are read here, before SetParent hangs the spot under the new
    // weapon; the other way round, the weapon would be given itself as parent.
    GameObject& weapon = scene.Instantiate(*weaponTemplate, spot->WorldPosition(), spot->Parent(), 0);
    spot->SetParent(&weapon);
    spot->SetName(std::string(names::kWeaponUnused));
    ++placed;
  }
  // Zero is a success, meaning no spot was free; only -1 is a failure.
  return placed;
}

namespace {

/// Arms the level with the kind if it has none and fills its free spots through the
/// weapon system, so the count and the price follow as if each weapon were bought.
bool PlaceThroughWeaponSystem(Engine& engine, WeaponSystem& weapons, int level, int weaponId, std::string& error) {
  std::string kind(kWeaponNames[size_t(weaponId)]);
  // Checked before the level is armed, so a kind without a template leaves the level as it was.
  if (!engine.GetScene().Get(weapons.weaponTypes[size_t(weaponId)])) {
    error = "the " + kind + " has no weapon template yet";
    return false;
  }
  // A level that already has this same kind passes, and only its remaining spots are filled.
  if (weapons.CheckWeapon(level) && weapons.GetLevelWeaponID(level) != weaponId) {
    error = std::string(kLevelNames[size_t(level)]) + " already has the " +
            std::string(kWeaponNames[size_t(weapons.GetLevelWeaponID(level))]);
    return false;
  }
  if (!weapons.CheckWeapon(level)) {
    // A kind goes to one level only, and a level is armed once: a second arming
    // would start a second drop chain.
    if (weapons.GetAssignStatus(weaponId)) {
      error = "the " + kind + " is already given to another level";
      return false;
    }
    weapons.AssignWeaponTo(level, weaponId);
  }
  int spotLayer = engine.Physics().LayerFromName(names::kWeaponSpotLayer);
  // The tag test keeps to the spots of this level, and the active test leaves out those that are
  // switched off.
  for (ObjectHandle h : weapons.weaponsUnused) {
    GameObject* spot = engine.GetScene().Get(h);
    if (spot && spot->ActiveSelf() && spot->Layer() == spotLayer && spot->CompareTag(kLevelNames[size_t(level)]))
      weapons.SpawnWeapon(*spot);
  }
  return true;
}

}  // namespace

int PlaceFromOption(Engine& engine, std::string_view value) {
  int level = 0, weaponId = 0;
  std::string error;
  bool placed = ParseLevelWeapon(value, level, weaponId, error);
  if (placed) {
    if (WeaponSystem* weapons = FindWeaponSystem(engine.GetScene()))
      placed = PlaceThroughWeaponSystem(engine, *weapons, level, weaponId, error);
    else
      placed = PlaceWeapons(engine, level, weaponId, error) >= 0;
  }
  if (!placed) {
    std::fprintf(stderr, "shrinkfall: --place: %s\n", error.c_str());
    return -1;
  }
  return level;
}

}  // namespace sf
