#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "core/Catalogue.h"

namespace sf {

class ComponentRegistry;
class GameObject;
class Scene;
struct GameSettings;

/// What one upgrade track does to the placed weapons of a kind. A purchase calls
/// `upgrade`, a restore from a stored level calls `set`, on every active object with the
/// kind's tag; each passes over an object without the component it needs (the tag also
/// sits on parts of a weapon). Both null for a track that no placed weapon takes: the
/// kind's objects read its level when they are created.
struct WeaponTrackOps {
  void (*upgrade)(GameObject& tagged) = nullptr;
  void (*set)(GameObject& tagged, int32_t level) = nullptr;
};

/// Everything about one weapon kind that code outside the kind's own files needs: one
/// row per kind, in WeaponKinds.cpp. Adding a kind means its own files, its template and
/// filling its row; no switch elsewhere names a kind.
struct WeaponKind {
  int32_t id = -1;
  /// Routes a ball entering (or leaving) the kind's radius trigger to the weapon on the
  /// trigger's parent. Null for kinds that act on contact (Poison, Pump, Virus) and for
  /// kinds not built yet.
  void (*radius)(GameObject& weapon, GameObject& ball, bool entered) = nullptr;
  /// Tracks 1, 2 and 3.
  std::array<WeaponTrackOps, 3> tracks{};
  /// Registers the kind's component types (the weapon and its projectiles or parts) so
  /// scene data can name them; null for kinds not built yet.
  void (*registerTypes)(ComponentRegistry& registry) = nullptr;
  /// The estimated damage per second shown on the kind's upgrade page, from the tuning
  /// record and the three track levels.
  float (*estimatedDps)(const GameSettings& settings, int32_t u1, int32_t u2, int32_t u3) = nullptr;

  std::string_view Tag() const { return kWeaponTags[size_t(id)]; }
  std::string_view Name() const { return kWeaponNames[size_t(id)]; }
  bool IsBuilt() const { return registerTypes != nullptr; }
};

/// The 18 rows, indexed by WeaponId.
const std::array<WeaponKind, kWeaponCount>& WeaponKinds();
/// The row of a WeaponId, or null outside 0..17.
const WeaponKind* FindWeaponKind(int32_t id);

/// A purchase of track `track` (0, 1 or 2) of kind `id`: its upgrade operation on every
/// active object with the kind's tag. Nothing for a track without one.
void UpgradePlacedWeapons(Scene& scene, int32_t id, int track);
/// A restore: the track's set operation with `level` on every active tagged object.
void SetPlacedWeapons(Scene& scene, int32_t id, int track, int32_t level);

}  // namespace sf
