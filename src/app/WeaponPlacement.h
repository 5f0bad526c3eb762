#pragma once
#include <string>
#include <string_view>

namespace sf {

class Engine;

/// Reads "LEVEL:WEAPON", each side an id (0-17) or a name: a level's scene object name
/// ("LevelFunnel") and a weapon kind's display name, spaces optional ("Dark Magic",
/// "DarkMagic"). False, with `error` set, when either side names nothing.
bool ParseLevelWeapon(std::string_view text, int& level, int& weaponId, std::string& error);

/// Places a weapon of the kind on every free spot of the level, with no weapon system
/// to count them (the active objects on the "WeaponSpot" layer tagged
/// with the level's name). Each weapon is a copy of the kind's template, named after
/// its class ("Gun", "DarkMagic"), at the spot's position under the spot's parent; the
/// spot is deactivated and hangs under the weapon as its child "WeaponUnused". Returns
/// the number placed, or -1 with `error` set when the kind has no template yet.
int PlaceWeapons(Engine& engine, int level, int weaponId, std::string& error);

/// The --place LEVEL:WEAPON start option: gives the level the kind if it has none yet
/// (as --arm does) and fills its free spots through the scene's WeaponSystem, so the
/// weapon count and the price follow (no money is spent); a scene without one gets
/// PlaceWeapons. Returns the level, or -1 having printed why.
int PlaceFromOption(Engine& engine, std::string_view value);

}  // namespace sf
