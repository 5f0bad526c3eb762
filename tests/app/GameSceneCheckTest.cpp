/*
 * Checks that a broken scene is refused while the session is being built, with an error that names
 * the fault. Each case copies the shipped data folder, edits the parsed scene in memory, writes it
 * back and constructs a GameSession on it, then looks for the expected words in the LoadError. The
 * unchanged scene runs through the same steps and must load, which shows that the refusals come
 * from the edits.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "app/GameSession.h"
#include "platform/scene/FieldReader.h"

using namespace sf;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

/// A copy of the shipped data folder whose scene a test changes.
struct DataCopy {
  // The data sits one level below the unique temporary folder, so the save folder can lie beside
  // it and removing the parent clears both.
  fs::path dir;
  json scene;
  DataCopy() {
    char tmpl[] = "/tmp/shrinkfall-scenecheck-XXXXXX";
    dir = fs::path(mkdtemp(tmpl)) / "data";
    fs::copy(SHRINKFALL_DATA_DIR, dir, fs::copy_options::recursive);
    std::ifstream in(dir / "scene.json");
    scene = json::parse(in);
  }
  ~DataCopy() { fs::remove_all(dir.parent_path()); }
  /// The first component of the type in the scene file's own objects.
  json& Component(const std::string& type) {
    // Iterates by reference because callers edit the component in place; the result points into
    // the scene and must not be kept once objects are added or removed.
    for (json& o : scene["objects"])
      if (o.contains("components"))
        for (json& c : o["components"])
          if (c["type"] == type) return c;
    throw std::runtime_error("no " + type);
  }
  /// The load error of the changed scene, or "" when the game loads it.
  std::string Error() {
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // session reads it.
    std::ofstream(dir / "scene.json") << scene.dump(1);
    GameSession::Config c;
    c.dataDir = dir;
    c.saveDir = dir.parent_path() / "save";
    try {
      GameSession session(c);
    } catch (const LoadError& e) {
      return e.what();
    }
    return "";
  }
};

}  // namespace

// Structures the game cannot play are load errors that name what is wrong.
TEST(GameSceneCheck, ScenesTheGameCannotPlayAreRefusedNamingWhatIsWrong) {
  struct Case {
    const char* what;
    std::function<void(DataCopy&)> change;
    const char* expected;
  } cases[] = {
      {"nothing changed", [](DataCopy&) {}, ""},
      {"no objects", [](DataCopy& d) { d.scene["objects"] = json::array(); }, "the scene has no active object with a BallSystem"},
      {"five levels", [](DataCopy& d) { d.Component("LevelSystem")["levels"].get_ref<json::array_t&>().resize(5); },
       "LevelSystem: LevelSystem: field 'levels': 5 entries, the game needs 18"},
      {"65 weapon spots", [](DataCopy& d) { d.Component("WeaponSystem")["weaponsUnused"].get_ref<json::array_t&>().pop_back(); },
       "field 'weaponsUnused': 65 entries, the game needs 66"},
      {"no weapon spots", [](DataCopy& d) { d.Component("WeaponSystem").erase("weaponsUnused"); },
       "field 'weaponsUnused': 0 entries, the game needs 66"},
      {"no finishes", [](DataCopy& d) {
         // Empties the finishes of every BallScoring, where Component would reach just the first.
         for (json& o : d.scene["objects"])
           if (o.contains("components"))
             for (json& c : o["components"])
               if (c["type"] == "BallScoring") c["finishes"] = json::array();
       },
       "BallScoring: field 'finishes': empty"},
      {"a ball system pointing at the camera", [](DataCopy& d) { d.Component("BallSystem")["weaponSystem"] = "Camera"; },
       "BallSystem: field 'weaponSystem': 'Camera' has no WeaponSystem"},
      {"two ball systems", [](DataCopy& d) {
         // Relies on the fifth object of the shipped scene file holding the BallSystem; if the
         // order there changes, this index must follow.
         json copy = d.scene["objects"][4];
         copy["name"] = "BallSystem2";
         d.scene["objects"].push_back(copy);
       },
       "a scene holds one BallSystem"},
      {"a level missing from the ball system", [](DataCopy& d) {
         // Only the levels shrink, from 18 to 17, so the labels no longer match them.
         d.Component("BallSystem")["levels"].get_ref<json::array_t&>().pop_back();
       },
       "field 'droppedCountsText': 18 labels for the 17 entries of 'levels'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy for each case keeps one edit from leaking into the next.
    DataCopy d;
    c.change(d);
    std::string err = d.Error();
    // An empty string is found in any text, so the case that must load needs an exact comparison
    // instead of the search below.
    if (!*c.expected) {
      EXPECT_EQ(err, "");
      continue;
    }
    EXPECT_NE(err.find(c.expected), std::string::npos) << err;
  }
}

TEST(GameSceneCheck, AMissingDataFolderIsNamedAsSuch) {
  GameSession::Config c;
  c.dataDir = "/nonexistent-shrinkfall-data";
  try {
    GameSession session(c);
    FAIL();
  } catch (const LoadError& e) {
    EXPECT_NE(std::string(e.what()).find("/nonexistent-shrinkfall-data: no such data folder"), std::string::npos) << e.what();
  }
}
