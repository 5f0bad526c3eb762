#include "app/WeaponPlacement.h"

#include <charconv>
#include <cstdio>
#include <vector>

#include "core/Catalogue.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "progression/WeaponSystem.h"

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
  level = IdFrom(text.substr(0, colon), kLevelNames);
  weaponId = IdFrom(text.substr(colon + 1), kWeaponNames);
  if (level < 0) error = "'" + std::string(text.substr(0, colon)) + "' is no level (0-17 or a level name)";
  else if (weaponId < 0) error = "'" + std::string(text.substr(colon + 1)) + "' is no weapon kind (0-17 or a name)";
  return level >= 0 && weaponId >= 0;
}

int PlaceWeapons(Engine& engine, int level, int weaponId, std::string& error) {
  Scene& scene = engine.GetScene();
  std::string kind = WithoutSpaces(kWeaponNames[size_t(weaponId)]);
  const GameObject* weaponTemplate = scene.FindTemplate(kind);
  if (!weaponTemplate) {
    error = "the " + std::string(kWeaponNames[size_t(weaponId)]) + " has no weapon template yet";
    return -1;
  }
  int spotLayer = engine.Physics().LayerFromName(names::kWeaponSpotLayer);
  std::vector<ObjectHandle> spots;
  for (GameObject* o : scene.FindAllWithTag(kLevelNames[size_t(level)]))
    if (o->Layer() == spotLayer) spots.push_back(o->Handle());
  int placed = 0;
  for (ObjectHandle h : spots) {
    GameObject* spot = scene.Get(h);
    if (!spot) continue;
    spot->SetActive(false);
    GameObject& weapon = scene.Instantiate(*weaponTemplate, spot->WorldPosition(), spot->Parent(), 0);
    spot->SetParent(&weapon);
    spot->SetName(std::string(names::kWeaponUnused));
    ++placed;
  }
  return placed;
}

int PlaceFromOption(Engine& engine, std::string_view value) {
  int level = 0, weaponId = 0;
  std::string error;
  if (!ParseLevelWeapon(value, level, weaponId, error) || PlaceWeapons(engine, level, weaponId, error) < 0) {
    std::fprintf(stderr, "shrinkfall: --place: %s\n", error.c_str());
    return -1;
  }
  // A level is armed once: a second arming would start a second drop chain.
  WeaponSystem* weapons = FindWeaponSystem(engine.GetScene());
  if (weapons && !weapons->CheckWeapon(level) && !weapons->GetAssignStatus(weaponId))
    weapons->AssignWeapon(level, weaponId);
  return level;
}

}  // namespace sf
