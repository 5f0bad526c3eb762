#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/EngineTestSupport.h"

using namespace sf;
using namespace sf::test;

namespace {
class Linker : public ComponentBase<Linker> {
 public:
  static constexpr std::string_view kTypeName = "Linker";
  ObjectHandle target;
  std::vector<ObjectHandle> many;
  float speed = 0;
  void Load(FieldReader& f) override {
    f.Ref("target", target);
    if (f.Has("many")) f.Refs("many", many);
    speed = f.Float("speed", 0);
  }
};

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
  ASSERT_EQ(l->many.size(), 2u);
  EXPECT_EQ(l->many[1], e.GetScene().FindTemplate("T")->Handle());
}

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
      {R"({"objects": [{"tag": "x"}]})", "scene.json: : every object needs a \"name\""},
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

TEST(SceneLoader, FilesThatAreNotJsonOrOverflowAreLoadErrors) {
  auto dir = std::filesystem::temp_directory_path() / ("sf-loader-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  for (const char* text : {"{\"objects\": [", "{\"a\": 1e999}", ""}) {
    std::ofstream(dir / "bad.json") << text;
    EXPECT_THROW(ReadJsonFile(dir / "bad.json"), LoadError) << text;
  }
  EXPECT_THROW(ReadJsonFile(dir / "absent.json"), LoadError);
  std::filesystem::remove_all(dir);
}

TEST(SceneLoader, HugeNumbersAreRejected) {
  EXPECT_NE(LoadError_(R"({"objects": [{"name": "A", "components": [{"type": "SpriteRenderer", "sortingOrder": 18446744073709551615}]}]})")
                .find("out of the range of a 32-bit integer"),
            std::string::npos);
  EXPECT_NE(LoadError_(R"({"objects": [{"name": "A", "components": [{"type": "Linker", "target": "A", "speed": 1e300}]}]})")
                .find("range of a float"),
            std::string::npos);
}
