#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/Commands.h"
#include "app/GameSession.h"
#include "app/WeaponPlacement.h"
#include "core/BallSystem.h"
#include "core/Catalogue.h"
#include "core/MoneySystem.h"
#include "platform/scene/GameObject.h"
#include "platform/render/Camera.h"
#include "progression/LevelSystem.h"
#include "progression/WeaponSelection.h"
#include "progression/WeaponSystem.h"

namespace sf {

namespace {

/// "LEVEL:WEAPON" with both ids 0 to 17.
bool ParsePair(const std::string& text, int& level, int& weapon) {
  size_t colon = text.find(':');
  if (colon == std::string::npos) return false;
  std::string a = text.substr(0, colon), b = text.substr(colon + 1);
  char *endA = nullptr, *endB = nullptr;
  long l = std::strtol(a.c_str(), &endA, 10), w = std::strtol(b.c_str(), &endB, 10);
  if (a.empty() || b.empty() || *endA || *endB) return false;
  if (l < 0 || l >= kLevelCount || w < 0 || w >= kWeaponCount) return false;
  level = int(l);
  weapon = int(w);
  return true;
}

template <class T>
T* FindComponent(Scene& scene) {
  for (GameObject* o : scene.AllActive())
    if (auto* c = o->GetComponent<T>()) return c;
  return nullptr;
}

/// Shows the level as choosing it on the level row does; a scene without the level
/// row only points the camera at it.
void ShowLevel(Scene& scene, int level) {
  if (auto* selection = FindComponent<WeaponSelection>(scene)) selection->ClearWeaponSelection();
  if (auto* levels = FindComponent<LevelSystem>(scene)) {
    levels->ChangeLevel(level);
    return;
  }
  auto* balls = FindComponent<BallSystem>(scene);
  auto* camera = FindComponent<Camera>(scene);
  GameObject* target = balls && size_t(level) < balls->levels.size() ? scene.Get(balls->levels[size_t(level)]) : nullptr;
  if (!camera || !target) return;
  Vec3 p = camera->Object().WorldPosition();
  camera->Object().SetWorldPosition({target->WorldPosition().x, p.y, p.z});
}

bool Arm(GameSession& session, const std::string& value) {
  int level = 0, weapon = 0;
  if (!ParsePair(value, level, weapon)) {
    std::fprintf(stderr, "shrinkfall: --arm takes LEVEL:WEAPON with ids from 0 to 17, not '%s'\n", value.c_str());
    return false;
  }
  Scene& scene = session.GetEngine().GetScene();
  auto* weapons = FindComponent<WeaponSystem>(scene);
  if (!weapons) {
    std::fputs("shrinkfall: --arm: the scene has no WeaponSystem\n", stderr);
    return false;
  }
  // A level is armed once (a second arming would start a second drop chain), and a
  // kind goes to one level only.
  if (weapons->CheckWeapon(level)) {
    std::fprintf(stderr, "shrinkfall: --arm: level %d already has a weapon kind\n", level);
    return false;
  }
  if (weapons->GetAssignStatus(weapon)) {
    std::fprintf(stderr, "shrinkfall: --arm: weapon kind %d is already given to a level\n", weapon);
    return false;
  }
  weapons->AssignWeaponTo(level, weapon);
  ShowLevel(scene, level);
  return true;
}

/// The debug panel of the shipped scene ("DebugTools"), hidden unless asked for.
bool ShowDebugTools(Scene& scene) {
  GameObject* tools = scene.Find("DebugTools");
  if (!tools) {
    std::fputs("shrinkfall: --debug-tools: the scene has no DebugTools panel\n", stderr);
    return false;
  }
  tools->SetActive(true);
  return true;
}

/// Starts the game with exactly `value` money, unbuffered; the shops follow it.
bool StartMoney(GameSession& session, const std::string& value) {
  char* end = nullptr;
  double amount = value.empty() ? -1 : std::strtod(value.c_str(), &end);
  if (value.empty() || *end || !std::isfinite(amount) || amount < 0) {
    std::fprintf(stderr, "shrinkfall: --money takes a number of 0 or more, not '%s'\n", value.c_str());
    return false;
  }
  auto* money = FindComponent<MoneySystem>(session.GetEngine().GetScene());
  if (!money) {
    std::fputs("shrinkfall: --money: the scene has no MoneySystem\n", stderr);
    return false;
  }
  money->SetMoney(amount);
  money->RefreshShops();
  return true;
}

}  // namespace

bool ApplyStartOptions(GameSession& session, const GameOptions& options) {
  // Arming is a player's choice in a running game: the components have started (the
  // drop chains of levels armed at start-up run), and AssignWeaponTo starts the new one.
  session.GetEngine().GetScene().StartPending();
  for (size_t i = 0; i < options.extra.size(); ++i) {
    const std::string& option = options.extra[i];
    if (option == "--debug-tools") {
      if (!ShowDebugTools(session.GetEngine().GetScene())) return false;
      continue;
    }
    if (i + 1 >= options.extra.size()) break;
    const std::string& value = options.extra[++i];
    if (option == "--arm") {
      if (!Arm(session, value)) return false;
    } else if (option == "--money") {
      if (!StartMoney(session, value)) return false;
    } else if (option == "--place") {
      int level = PlaceFromOption(session.GetEngine(), value);
      if (level < 0) return false;
      ShowLevel(session.GetEngine().GetScene(), level);
    } else {
      std::fprintf(stderr, "shrinkfall: %s is not available yet\n", option.c_str());
      return false;
    }
  }
  return true;
}

}  // namespace sf
