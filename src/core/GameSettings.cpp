#include "core/GameSettings.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string_view>

#include "core/Catalogue.h"
#include "platform/scene/FieldReader.h"

namespace sf {

namespace {

using json = nlohmann::json;

/// One field of the record: its name in the file and the member it fills (exactly one
/// of the two pointers is set).
struct SettingsField {
  std::string_view name;
  float GameSettings::*real;
  int32_t GameSettings::*whole;
};

#define SF_REAL(field) SettingsField{#field, &GameSettings::field, nullptr}
#define SF_WHOLE(field) SettingsField{#field, nullptr, &GameSettings::field}

constexpr SettingsField kFields[] = {
    SF_REAL(laserRange),        SF_REAL(laserDPS),         SF_REAL(gasRange),
    SF_REAL(gasDPS),            SF_REAL(gunRange),         SF_REAL(gunDamage),
    SF_REAL(gunReload),         SF_REAL(flamethrowerRange), SF_REAL(flamethrowerDPS),
    SF_REAL(hiveSpawnTime),     SF_REAL(hiveLifeTime),     SF_REAL(hiveDPS),
    SF_REAL(cannonRange),       SF_REAL(cannonDamage),     SF_REAL(cannonReload),
    SF_REAL(lightningRange),    SF_REAL(lightningDamage),  SF_REAL(lightningReload),
    SF_REAL(spikesRange),       SF_REAL(spikesLifeTime),   SF_REAL(spikesDamage),
    SF_REAL(spikesReload),      SF_WHOLE(spikesCount),     SF_REAL(poisonTime),
    SF_REAL(poisonDPS),         SF_REAL(darkMagicSpawnTime), SF_REAL(darkMagicLifeTime),
    SF_REAL(darkMagicDPS),      SF_REAL(sawRange),         SF_REAL(sawDPS),
    SF_REAL(sniperDamage),      SF_REAL(sniperReload),     SF_REAL(shockerRange),
    SF_REAL(shockerDamage),     SF_REAL(shockerReload),    SF_REAL(shotgunRange),
    SF_REAL(shotgunDamage),     SF_REAL(shotgunReload),    SF_WHOLE(shotgunBulletCount),
    SF_REAL(grenadesRange),     SF_REAL(grenadesDamage),   SF_REAL(grenadesReload),
    SF_REAL(grenadesDamageRange), SF_REAL(pumpDamage),     SF_REAL(minigunRange),
    SF_REAL(minigunDamage),     SF_REAL(minigunReload),    SF_REAL(virusTime),
    SF_REAL(virusDamage),       SF_REAL(ballSpawnTime),    SF_REAL(ballCost),
    SF_REAL(ballMinHP),         SF_REAL(startMoney),
};

#undef SF_REAL
#undef SF_WHOLE

constexpr bool FieldsFollowDeclaredOrder() {
  if (std::size(kFields) != std::size(kGameSettingsFieldNames)) return false;
  for (size_t i = 0; i < std::size(kFields); ++i)
    if (kFields[i].name != std::string_view(kGameSettingsFieldNames[i])) return false;
  return true;
}
static_assert(FieldsFollowDeclaredOrder(), "the loader's table must list the 53 fields in declared order");

std::string ReadText(const std::filesystem::path& file) {
  std::error_code err;
  auto status = std::filesystem::status(file, err);
  if (std::filesystem::is_directory(status)) throw LoadError(file.string() + ": is a folder, not a file");
  // A FIFO or a device would block or never end.
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
    throw LoadError(file.string() + ": is not a regular file");
  std::ifstream in(file, std::ios::binary);
  if (!in) throw LoadError(file.string() + ": cannot open the file");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

/// Parses the file, remembering the last top-level field seen so that a syntax error or
/// a number too large for any type (1e400) can say where it is, and refusing a field
/// given twice (the parser would silently keep the last one).
json ParseSettings(const std::filesystem::path& file) {
  std::string text = ReadText(file);
  std::string lastField;
  std::set<std::string, std::less<>> seen;
  std::string repeated;
  auto watch = [&](int depth, json::parse_event_t event, json& parsed) {
    if (event == json::parse_event_t::key && depth == 1) {
      lastField = parsed.get<std::string>();
      if (!seen.insert(lastField).second && repeated.empty()) repeated = lastField;
    }
    return true;
  };
  json doc;
  try {
    doc = json::parse(text, watch);
  } catch (const json::exception& e) {
    std::string where = lastField.empty() ? "" : " near field '" + lastField + "'";
    throw LoadError(file.string() + ": not valid JSON" + where + ": " + e.what());
  }
  if (!repeated.empty()) throw LoadError(file.string() + ": field '" + repeated + "': given twice");
  return doc;
}

int32_t ReadWhole(FieldReader& fields, std::string_view name) {
  // A number above the 64-bit signed range is held unsigned; FieldReader::Int would
  // wrap it into a negative value, so it is refused here first.
  if (const json* raw = fields.Raw(name); raw && raw->is_number_unsigned() && raw->get<uint64_t>() > INT32_MAX)
    fields.Fail(name, "out of the range of a 32-bit integer");
  return fields.Int(name);
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

/// A field written with the wrong case would otherwise be reported as missing while the
/// designer can see it in the file; name the spelling that was found.
void RefuseMiscasedField(const json& doc, FieldReader& fields, std::string_view name) {
  if (doc.contains(name)) return;
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (SameIgnoringCase(it.key(), name))
      fields.Fail(name, "missing; the file has '" + it.key() + "' (names are case-sensitive)");
}

/// The engine's fixed step at every game speed: a wait shorter than this cannot be
/// honoured, and a ball drop shorter than it would drop a ball every step.
constexpr float kFixedStep = 0.02f;

/// A wait that an upgrade track shortens: the track's highest level and the seconds
/// each level takes off, both from the catalogue. Every other wait only needs to last
/// one fixed step.
struct ShortenedWait {
  float GameSettings::*base;
  int maxLevel;
  float stepPerLevel;
};
/// The wait `base` that track `track` of kind `weapon` shortens.
constexpr ShortenedWait ShortenedBy(float GameSettings::*base, int weapon, int track) {
  return {base, TrackMaxLevel(weapon, track), TrackStep(weapon, track)};
}
const ShortenedWait kShortenedWaits[] = {
    ShortenedBy(&GameSettings::gunReload, 2, 2),       ShortenedBy(&GameSettings::minigunReload, 16, 2),
    ShortenedBy(&GameSettings::cannonReload, 5, 2),    ShortenedBy(&GameSettings::sniperReload, 11, 1),
    ShortenedBy(&GameSettings::shotgunReload, 13, 1),  ShortenedBy(&GameSettings::spikesReload, 7, 2),
    ShortenedBy(&GameSettings::grenadesReload, 14, 1), ShortenedBy(&GameSettings::shockerReload, 12, 1),
    ShortenedBy(&GameSettings::lightningReload, 6, 2), ShortenedBy(&GameSettings::hiveSpawnTime, 4, 1),
    {&GameSettings::darkMagicSpawnTime, 0, 0.0f}, {&GameSettings::hiveLifeTime, 0, 0.0f},
    {&GameSettings::spikesLifeTime, 0, 0.0f}, {&GameSettings::darkMagicLifeTime, 0, 0.0f},
    {&GameSettings::poisonTime, 0, 0.0f},     {&GameSettings::virusTime, 0, 0.0f},
};
// Ball drops: every level of the drop-pace track takes its step (seconds) off the wait,
// and every level of the prestige drop-rate upgrade its step off the wait's factor.
constexpr TrackRow kDropPace = kLevelTrackTable[1];
constexpr PrestigeRow kDropRate = kPrestigeTable[2];
constexpr float kDropPaceSeconds = float(kDropPace.maxLevel) * kDropPace.step;
constexpr float kFastestDropFactor = 1.0f - float(kDropRate.maxLevel) * kDropRate.step;
/// Counts the game spawns every shot: past this a shot would stall the game.
constexpr int32_t kMaxPerShot = 100;

std::string NameOf(float GameSettings::*member) {
  for (const SettingsField& f : kFields)
    if (f.real == member) return std::string(f.name);
  return "?";
}

std::string Seconds(float s) {
  std::ostringstream out;
  out << s << " s";
  return out.str();
}

/// Refuses values no play can use: waits the fixed step cannot honour at the highest
/// speed level, floors below zero, and counts a shot could never spawn.
void RefuseUnplayable(const GameSettings& s, FieldReader& fields) {
  for (const ShortenedWait& w : kShortenedWaits) {
    float shortest = s.*w.base - float(w.maxLevel) * w.stepPerLevel;
    if (!(shortest >= kFixedStep))
      fields.Fail(NameOf(w.base), Seconds(s.*w.base) + (w.maxLevel ? " less the " + Seconds(float(w.maxLevel) * w.stepPerLevel) +
                                                                       " its highest speed level takes off"
                                                                 : std::string()) +
                                      " is shorter than one fixed step of " + Seconds(kFixedStep));
  }
  float fastestDrop = (s.ballSpawnTime - kDropPaceSeconds) * kFastestDropFactor;
  if (!(fastestDrop >= kFixedStep))
    fields.Fail("ballSpawnTime", Seconds(s.ballSpawnTime) + " between ball drops leaves " + Seconds(fastestDrop) +
                                     " at the highest drop-pace and prestige levels, shorter than one fixed step of " +
                                     Seconds(kFixedStep) + "; it must be at least " +
                                     Seconds(kFixedStep / kFastestDropFactor + kDropPaceSeconds));
  if (!(s.ballMinHP >= 0)) fields.Fail("ballMinHP", "a ball's least hit points cannot be below 0");
  for (auto [name, count] : {std::pair{"spikesCount", s.spikesCount}, std::pair{"shotgunBulletCount", s.shotgunBulletCount}})
    if (count < 0 || count > kMaxPerShot)
      fields.Fail(name, std::to_string(count) + " per shot; the game takes 0 to " + std::to_string(kMaxPerShot));
}

}  // namespace

GameSettings LoadGameSettings(const std::filesystem::path& file) {
  json doc = ParseSettings(file);
  if (!doc.is_object())
    throw LoadError(file.string() + ": expected an object holding the " +
                    std::to_string(std::size(kFields)) + " tuning fields");
  FieldReader fields(doc, file.string(), nullptr, nullptr);
  GameSettings settings;
  for (const SettingsField& f : kFields) {
    RefuseMiscasedField(doc, fields, f.name);
    if (f.real) settings.*f.real = fields.Float(f.name);
    else settings.*f.whole = ReadWhole(fields, f.name);
  }
  fields.Finish();
  RefuseUnplayable(settings, fields);
  return settings;
}

}  // namespace sf
