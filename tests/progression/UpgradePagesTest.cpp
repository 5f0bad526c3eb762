// The upgrade pages under data/ui/ are written by the screen scripts from the catalogue;
// the committed files must still say what the catalogue says (rerun
// `python3 scripts/courses/make.py data --fresh` after changing it).
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "core/Catalogue.h"

namespace sf {
namespace {

using nlohmann::json;

json ReadUi(const std::string& file) {
  std::ifstream in(std::string(SHRINKFALL_DATA_DIR) + "/ui/" + file);
  EXPECT_TRUE(in) << file;
  return in ? json::parse(in) : json::object();
}

/// The child of `o` at a path of names ("Track1/Buy/Cost"), or null.
const json* Child(const json& o, const std::string& path) {
  const json* at = &o;
  size_t from = 0;
  while (from <= path.size()) {
    size_t to = path.find('/', from);
    std::string name = path.substr(from, to == std::string::npos ? std::string::npos : to - from);
    const json* next = nullptr;
    if (at->contains("children"))
      for (const json& c : (*at)["children"])
        if (c.value("name", "") == name) next = &c;
    if (!next) return nullptr;
    at = next;
    if (to == std::string::npos) break;
    from = to + 1;
  }
  return at;
}

/// A field of the object's component of `type`, or null.
json Field(const json* o, const std::string& type, const std::string& field) {
  if (!o || !o->contains("components")) return nullptr;
  for (const json& c : (*o)["components"])
    if (c.value("type", "") == type) return c.value(field, json());
  return nullptr;
}

std::string Whole(double price) { return std::to_string(static_cast<long long>(price)); }

/// One card: its title, text, one bar segment per level and the first price on its button.
void ExpectCard(const json& page, int n, const TrackRow& track, const std::string& what) {
  std::string card = "Track" + std::to_string(n);
  EXPECT_EQ(Field(Child(page, card + "/Title"), "TextLabel", "text"), std::string(track.title)) << what;
  EXPECT_EQ(Field(Child(page, card + "/Text"), "TextLabel", "text"), std::string(track.text)) << what;
  EXPECT_EQ(Field(Child(page, card + "/Bar"), "ProgressBar", "segments"), track.maxLevel) << what;
  EXPECT_EQ(Field(Child(page, card + "/Buy/Cost"), "TextLabel", "text"), Whole(track.basePrice)) << what;
}

TEST(UpgradePages, EveryWeaponAndLevelCardShowsItsCatalogueTrack) {
  json menus = ReadUi("UpgradeMenus.json");
  const json* weapons = Child(menus, "WeaponMenu/Pages");
  const json* levels = Child(menus, "LevelMenu/Pages");
  ASSERT_TRUE(weapons && levels);
  ASSERT_EQ((*weapons)["children"].size(), size_t(kWeaponCount));
  ASSERT_EQ((*levels)["children"].size(), size_t(kLevelCount));
  for (int w = 0; w < kWeaponCount; ++w) {
    const json* page = Child(*weapons, "Kind" + std::to_string(w));
    ASSERT_TRUE(page) << w;
    EXPECT_EQ(Field(Child(*page, "Title"), "TextLabel", "text"), std::string(kKindTable[size_t(w)].name) + " upgrades");
    for (int t = 0; t < 3; ++t)
      ExpectCard(*page, t + 1, kKindTable[size_t(w)].tracks[size_t(t)],
                 std::string(kKindTable[size_t(w)].name) + " track " + std::to_string(t + 1));
  }
  for (int l = 0; l < kLevelCount; ++l) {
    const json* page = Child(*levels, "Level" + std::to_string(l));
    ASSERT_TRUE(page) << l;
    for (int t = 0; t < 3; ++t)
      ExpectCard(*page, t + 1, kLevelTrackTable[size_t(t)], "level " + std::to_string(l) + " track " + std::to_string(t + 1));
  }
}

TEST(UpgradePages, EveryPrestigeCardShowsItsCatalogueUpgrade) {
  json shop = ReadUi("PrestigeShop.json");
  for (int i = 0; i < kPrestigeUpgradeCount; ++i) {
    const PrestigeRow& row = kPrestigeTable[size_t(i)];
    std::string card = "Upgrade" + std::to_string(i + 1);
    ASSERT_TRUE(Child(shop, card)) << card;
    EXPECT_EQ(Field(Child(shop, card + "/Title"), "TextLabel", "text"), std::string(row.heading)) << card;
    EXPECT_EQ(Field(Child(shop, card + "/Description"), "TextLabel", "text"), std::string(row.text)) << card;
    EXPECT_EQ(Field(Child(shop, card + "/Progress"), "ProgressBar", "segments"), row.maxLevel) << card;
  }
}

}  // namespace
}  // namespace sf
