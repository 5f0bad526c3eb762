/*
 * These tests feed small scenes to SceneLoader, as JSON text, built JSON or files on disk, and
 * check either the objects that result or the words of the LoadError. Most go through a helper
 * that builds a fresh engine and registry, loads one scene and turns the error into a string, with
 * "" meaning it loaded. Tables of cases then look for an expected fragment in that string, so text
 * around the fragment may change but the fragment itself is fixed. Tests that touch the disk make
 * their own temporary folder and remove it afterwards.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <cmath>
#include <fstream>

#include "platform/EngineTestSupport.h"
#include "platform/physics/Physics.h"

using namespace sf;
using namespace sf::test;

namespace {
// Gives the tests one field of each kind they need: a required reference, an optional list of
// references and a number with a default. The error cases rely on this: leaving out "target" must
// be reported as missing, while leaving out "many" or "speed" is accepted.
class Linker : public ComponentBase<Linker> {
 public:
  static constexpr std::string_view kTypeName = "Linker";
  ObjectHandle target;
  std::vector<ObjectHandle> many;
  float speed = 0;
  void Load(FieldReader& f) override {
    f.Ref("target", target);
    // Refs is called just when the field is present, which is what makes "many" optional; "target"
    // above has no such guard.
    if (f.Has("many")) f.Refs("many", many);
    speed = f.Float("speed", 0);
  }
};

// Returns the message of the LoadError that the scene causes, or "" if it loads. Other exceptions
// are not caught, so a typing slip in a test's JSON surfaces as the parser's own exception instead
// of passing for a load error. Each call has its own engine, so cases cannot affect one another.
std::string LoadError_(const std::string& text) {
  Engine e;
  ComponentRegistry r = TestRegistry();
  r.Register<Linker>();
  try {
    SceneLoader(e, r).LoadJson(nlohmann::json::parse(text), "scene.json");
  } catch (const LoadError& err) {
    return err.what();
  }
  return "";
}
}  // namespace

// A is listed before B and refers to B's child, so the loader cannot resolve a reference at the
// moment it reads it; the target may not exist yet. The "Templates/" prefix reaches a template,
// which lies outside the live objects.
TEST(SceneLoader, ResolvesReferencesByPathInAnyOrder) {
  Engine e;
  ComponentRegistry r = TestRegistry();
  r.Register<Linker>();
  SceneLoader(e, r).LoadJson(nlohmann::json::parse(R"({"objects": [
      {"name": "A", "components": [{"type": "Linker", "target": "B/C", "many": ["B", "Templates/T"]}]},
      {"name": "B", "children": [{"name": "C"}]}],
    "templates": [{"name": "T"}]})"), "scene.json");
  auto* l = e.GetScene().Find("A")->GetComponent<Linker>();
  EXPECT_EQ(l->target, e.GetScene().Find("C")->Handle());
  // An ASSERT, because the next check indexes many[1] and must not run on a shorter list.
  ASSERT_EQ(l->many.size(), 2u);
  EXPECT_EQ(l->many[1], e.GetScene().FindTemplate("T")->Handle());
}

// Each scene has one mistake. Where the faulty object has a name, the error gives its path, such
// as A/B for a child; where it has none, the error gives its zero-based place in the list, so the
// second entry is objects[1], or "A: children[1]" below A.
TEST(SceneLoader, ErrorsNameTheFileThePathAndTheField) {
  struct Case {
    const char* scene;
    const char* expected;
  } cases[] = {
      {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})", "scene.json: A: unknown component type 'Nope'"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Linker", "target": "Missing"}]}]})",
       "scene.json: A: Linker: field 'target': no object at 'Missing'"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Linker"}]}]})", "scene.json: A: Linker: field 'target': missing"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Linker", "target": "A", "sped": 1}]}]})",
       "scene.json: A: Linker: unknown field 'sped'"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Linker", "target": "A", "speed": "fast"}]}]})",
       "scene.json: A: Linker: field 'speed': expected a number"},
      {R"({"objects": [{"name": "A", "children": [{"name": "B", "layer": "Nowhere"}]}]})",
       "scene.json: A/B: field 'layer': 'Nowhere' is not a layer of the scene"},
      {R"({"objects": [{"name": "A", "components": [{"type": "CircleCollider", "radius": -1}]}]})",
       "scene.json: A: CircleCollider: field 'radius': must be above 0"},
      {R"({"objects": [{"name": "A", "colour": 1}]})", "scene.json: A: unknown field 'colour'"},
      {R"({"objects": [{"name": "A"}, {"tag": "x"}]})", "scene.json: objects[1]: every object needs a \"name\""},
      {R"({"objects": [{"name": "A", "children": [{"name": "B"}, {"name": ""}]}]})",
       "scene.json: A: children[1]: every object needs a \"name\""},
      {R"({"objectz": []})", "scene.json: unknown field 'objectz'"},
      {R"({"objects": [{"include": "../../etc/passwd"}]})", "must name a file inside the data folder"},
      {R"({"objects": [{"name": "A", "components": [{"type": "SpriteRenderer", "color": [2, 0, 0]}]}]})",
       "field 'color': colour channels go from 0 to 1"},
  };
  for (const Case& c : cases) {
    std::string err = LoadError_(c.scene);
    EXPECT_NE(err.find(c.expected), std::string::npos) << "scene: " << c.scene << "\nerror: " << err;
  }
}

// The three texts are an array cut off before its end, a number too large for a double (the
// largest is about 1.8e308) and an empty file. All must come out as LoadError, so that callers
// need to catch a single type.
TEST(SceneLoader, FilesThatAreNotJsonOrOverflowAreLoadErrors) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  auto dir = std::filesystem::temp_directory_path() / ("sf-loader-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  for (const char* text : {"{\"objects\": [", "{\"a\": 1e999}", ""}) {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read below. Opening it again on the next pass truncates the previous text.
    std::ofstream(dir / "bad.json") << text;
    EXPECT_THROW(ReadJsonFile(dir / "bad.json"), LoadError) << text;
  }
  EXPECT_THROW(ReadJsonFile(dir / "absent.json"), LoadError);
  std::filesystem::remove_all(dir);
}

TEST(SceneLoader, HugeNumbersAreRejected) {
  // 18446744073709551615 is 2^64 - 1: it fits an unsigned 64-bit integer, so the parser accepts
  // it, and the check has to come when it is narrowed to 32 bits.
  EXPECT_NE(LoadError_(R"({"objects": [{"name": "A", "components": [{"type": "SpriteRenderer", "sortingOrder": 18446744073709551615}]}]})")
                .find("out of the range of a 32-bit integer"),
            std::string::npos);
  // 1e300 is a valid double but far above the largest float, about 3.4e38.
  EXPECT_NE(LoadError_(R"({"objects": [{"name": "A", "components": [{"type": "Linker", "target": "A", "speed": 1e300}]}]})")
                .find("range of a float"),
            std::string::npos);
}

namespace {
// Like LoadError_, but takes a built document, so a test can alter values after parsing. Linker is
// not registered here, so scenes passed in must do without it.
std::string ErrorOfJson(const nlohmann::json& scene) {
  Engine e;
  ComponentRegistry r = TestRegistry();
  try {
    SceneLoader(e, r).LoadJson(scene, "scene.json");
  } catch (const LoadError& err) {
    return err.what();
  }
  return "";
}
}  // namespace

// Vectors, point lists, rotations and scales go through the same range checks as plain
// numbers, and past them through bounds the physics can handle, so nothing absurd
// reaches Box2D (whose assertions would stop the game).
TEST(SceneLoader, NumbersInsideVectorsRotationsAndScalesAreRangeChecked) {
  // Two limits are told apart by size. 1e39 does not fit a float and gives "out of the range of a
  // float"; 1e30 and 3e38 do fit, and must fail at the narrower bound with "each number must be
  // from". The fragments stop before the bounds themselves, so those can be tuned without editing
  // the table. Both bad polygons have three points but zero area: one repeats a point, the other
  // puts all three on the line y = x.
  struct Case {
    const char* scene;
    const char* expected;
  } cases[] = {
      {R"({"objects": [{"name": "A", "rotation": 1e39}]})", "A: field 'rotation': out of the range of a float"},
      {R"({"objects": [{"name": "A", "rotation": 1e300}]})", "A: field 'rotation': out of the range of a float"},
      {R"({"objects": [{"name": "A", "rotation": [0, 0, 1e30]}]})", "A: field 'rotation': each number must be from"},
      {R"({"objects": [{"name": "A", "position": [1e300, 0]}]})", "A: field 'position': out of the range of a float"},
      {R"({"objects": [{"name": "A", "position": [1e30, 0]}]})", "A: field 'position': each number must be from"},
      {R"({"objects": [{"name": "A", "scale": 1e39}]})", "A: field 'scale': out of the range of a float"},
      {R"({"objects": [{"name": "A", "scale": [1, 1e20]}]})", "A: field 'scale': each number must be from"},
      {R"({"objects": [{"name": "A", "scale": "big"}]})", "A: field 'scale': expected a number, [x, y] or [x, y, z]"},
      {R"({"objects": [{"include": "x.json", "position": [1e300, 0]}]})", "field 'position': out of the range of a float"},
      {R"({"physics": {"layers": ["D"], "gravity": [0, 1e39]}, "objects": [{"name": "A"}]})",
       "physics: field 'gravity': out of the range of a float"},
      {R"({"objects": [{"name": "A", "components": [{"type": "PolygonCollider", "points": [[0, 0], [1e39, 0], [0, 1]]}]}]})",
       "PolygonCollider: field 'points': out of the range of a float"},
      {R"({"objects": [{"name": "A", "components": [{"type": "PolygonCollider", "points": [[1, 1], [1, 1], [1, 1]]}]}]})",
       "PolygonCollider: field 'points': the points enclose no area"},
      {R"({"objects": [{"name": "A", "components": [{"type": "PolygonCollider", "points": [[0, 0], [1, 1], [2, 2]]}]}]})",
       "PolygonCollider: field 'points': the points enclose no area"},
      {R"({"objects": [{"name": "A", "components": [{"type": "BoxCollider", "size": [1e30, 1]}]}]})",
       "BoxCollider: field 'size': each number must be from"},
      {R"({"objects": [{"name": "A", "components": [{"type": "CircleCollider", "offset": [0, 3e38]}]}]})",
       "CircleCollider: field 'offset': each number must be from"},
      {R"({"objects": [{"name": "A", "components": [{"type": "CircleCollider", "density": -1}]}]})",
       "CircleCollider: field 'density': must be from 0 to"},
      {R"({"objects": [{"name": "A", "components": [{"type": "RigidBody", "linearDamping": -1}]}]})",
       "RigidBody: field 'linearDamping': must be from 0 to"},
  };
  for (const Case& c : cases) {
    std::string err = LoadError_(c.scene);
    EXPECT_NE(err.find(c.expected), std::string::npos) << "scene: " << c.scene << "\nerror: " << err;
  }
  // JSON text cannot hold NaN, but a scene built in code can.
  nlohmann::json nanPoints = nlohmann::json::parse(
      R"({"objects": [{"name": "A", "components": [{"type": "PolygonCollider", "points": [[0, 0], [1, 0], [0, 1]]}]}]})");
  // Replaces the x of the second point, 1, with NaN. The triangle is otherwise valid, so the error
  // can come from nothing else.
  nanPoints["objects"][0]["components"][0]["points"][1][0] = std::nan("");
  EXPECT_NE(ErrorOfJson(nanPoints).find("field 'points': expected a finite number"), std::string::npos)
      << ErrorOfJson(nanPoints);
}

// The scale shrinks the triangle's unit legs to 0.002. Its points pass the area check as written,
// so the trouble appears only once the scale is applied.
TEST(SceneLoader, APolygonScaledTooSmallForBox2DBecomesATinyBoxInsteadOfTrippingIt) {
  Engine e;
  LoadScene(e, nlohmann::json::parse(R"({"objects": [{"name": "A", "scale": 0.002, "components": [
      {"type": "RigidBody"}, {"type": "PolygonCollider", "points": [[0, 0], [1, 0], [0, 1]]}]}]})"));
  // Running steps makes the physics work with the shape; a failed Box2D assertion here would end
  // the whole test program.
  e.RunSteps(2);
  EXPECT_EQ(e.Physics().BodyCount(), 1u);
}

// Two separate limits are tested with the same text: the loader's limit on nested objects, when it
// is handed parsed JSON, and the file reader's limit on JSON nesting. Each object level opens a
// brace and a bracket, so 10,000 objects make about 20,000 JSON levels.
TEST(SceneLoader, ObjectsNestedTenThousandDeepAreRefusedWithoutOverflowingTheStack) {
  std::string text;
  for (int i = 0; i < 10000; ++i) text += R"({"name": "N", "children": [)";
  text += R"({"name": "Leaf"})";
  // Each "]}" closes one children list and the object holding it, so this count must match the
  // loop above or the text is not valid JSON.
  for (int i = 0; i < 10000; ++i) text += "]}";
  std::string scene = R"({"objects": [)" + text + "]}";
  EXPECT_NE(LoadError_(scene).find("objects nest more than 64 levels deep"), std::string::npos);
  // From a file, the parser refuses it before any object is made.
  auto dir = std::filesystem::temp_directory_path() / ("sf-deep-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "deep.json") << scene;
  try {
    ReadJsonFile(dir / "deep.json");
    // ADD_FAILURE records the failure and carries on, where FAIL would return and skip the removal
    // of the folder below.
    ADD_FAILURE() << "a file nested 20,000 levels deep was read";
  } catch (const LoadError& err) {
    EXPECT_NE(std::string(err.what()).find("nested more than 256 levels deep"), std::string::npos) << err.what();
  }
  std::filesystem::remove_all(dir);
}

namespace {
/// A data folder of its own for include tests, removed afterwards.
struct DataFolder {
  // The data folder sits one level below this one, so a test can place files that are outside the
  // data folder yet still removed with it.
  std::filesystem::path dir;
  DataFolder() {
    // mkdtemp overwrites the X's in place with a unique suffix, so this has to be a writable array
    // and not a string literal pointer.
    char tmpl[] = "/tmp/shrinkfall-includes-XXXXXX";
    dir = mkdtemp(tmpl);
    std::filesystem::create_directories(dir / "data");
  }
  // remove_all deletes symbolic links themselves without following them, so a link to /dev/zero is
  // harmless here.
  ~DataFolder() { std::filesystem::remove_all(dir); }
  std::filesystem::path Data() const { return dir / "data"; }
  // Replaces the file if it exists. It does not create subfolders, so a name such as
  // "inner/ok.json" needs its folder made first.
  void Put(const std::string& name, const std::string& text) const { std::ofstream(Data() / name) << text; }
  /// The load error of the folder's scene.json, or "" when it loads.
  std::string ErrorOfScene() const {
    Engine e;
    ComponentRegistry r = TestRegistry();
    try {
      SceneLoader(e, r).LoadFile(Data() / "scene.json");
    } catch (const LoadError& err) {
      return err.what();
    }
    return "";
  }
};
// Places the include second, so errors about it must say objects[1]. The file name is pasted in
// unescaped and must hold no quotes or backslashes.
std::string SceneIncluding(const std::string& file) {
  return R"({"objects": [{"name": "A"}, {"include": ")" + file + R"("}]})";
}
}  // namespace

// Includes read only plain files inside the data folder once links are resolved, never
// block on a pipe or read a device without end, and say what is wrong with the target.
TEST(SceneLoader, IncludesReadOnlyPlainFilesInsideTheDataFolder) {
  DataFolder f;
  namespace fs = std::filesystem;
  fs::create_symlink("/dev/zero", f.Data() / "zero.json");
  // Opening a pipe for reading waits until someone writes to it, so a loader that opened the file
  // before checking its type would hang the test here.
  ASSERT_EQ(mkfifo((f.Data() / "pipe.json").c_str(), 0644), 0);
  fs::create_directories(f.dir / "outside");
  std::ofstream(f.dir / "outside" / "secret.json") << R"({"name": "Secret"})";
  fs::create_directory_symlink(f.dir / "outside", f.Data() / "linked");
  fs::create_directory(f.Data() / "folder");
  fs::create_directory(f.Data() / "inner");
  f.Put("inner/ok.json", R"({"name": "Inner"})");
  struct Case {
    std::string include;
    const char* expected;
  } cases[] = {
      {"zero.json", "leads outside the data folder"},
      {"pipe.json", "is not a regular file"},
      {"linked/secret.json", "leads outside the data folder"},
      {"folder", "is a folder, not a file"},
      {"", "names no file"},
      {"missing.json", "cannot open the file"},
  };
  for (const Case& c : cases) {
    f.Put("scene.json", SceneIncluding(c.include));
    std::string err = f.ErrorOfScene();
    EXPECT_NE(err.find(c.expected), std::string::npos) << "include '" << c.include << "': " << err;
    EXPECT_NE(err.find("scene.json: objects[1] (include): field 'include'"), std::string::npos) << err;
  }
  // The same layout with a good target must load, which shows the refusals above come from the
  // targets and not from includes as such.
  f.Put("scene.json", SceneIncluding("inner/ok.json"));
  EXPECT_EQ(f.ErrorOfScene(), "");
}

// f0 includes f1 ten times, f1 includes f2 ten times and so on down to f7, giving 10^7 leaves from
// nine tiny files. The nesting stays far below 64 levels, so the depth limit cannot be what stops
// it.
TEST(SceneLoader, AFanOutOfIncludesStopsAtTheObjectCapWithAClearError) {
  DataFolder f;
  // Eight levels of includes, the last seven of ten each: 10^7 objects if loaded.
  for (int level = 0; level < 7; ++level) {
    std::string kids;
    // Level n includes level n + 1; the comma goes before every entry but the first.
    for (int i = 0; i < 10; ++i) kids += std::string(i ? ", " : "") + R"({"include": "f)" + std::to_string(level + 1) + R"(.json"})";
    f.Put("f" + std::to_string(level) + ".json", R"({"name": "N", "children": [)" + kids + "]}");
  }
  f.Put("f7.json", R"({"name": "Leaf"})");
  f.Put("scene.json", SceneIncluding("f0.json"));
  std::string err = f.ErrorOfScene();
  EXPECT_NE(err.find("more than 50000 objects, includes counted"), std::string::npos) << err;
}

// With the whole folder absent, the error must name the folder, which tells the reader more than a
// file that cannot be opened.
TEST(SceneLoader, AMissingDataFolderIsNamed) {
  try {
    ReadJsonFile("/nonexistent-shrinkfall-data/scene.json");
    FAIL();
  } catch (const LoadError& err) {
    EXPECT_NE(std::string(err.what()).find("the folder /nonexistent-shrinkfall-data does not exist"), std::string::npos)
        << err.what();
  }
}
