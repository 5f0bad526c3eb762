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
  return settings;
}

}  // namespace sf
