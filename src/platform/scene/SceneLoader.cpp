#include "platform/scene/SceneLoader.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/Engine.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/physics/Physics.h"

namespace sf {

using nlohmann::json;

json ReadJsonFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw LoadError(file.string() + ": cannot open the file");
  std::stringstream ss;
  ss << in.rdbuf();
  try {
    return json::parse(ss.str());
  } catch (const json::exception& e) {  // bad syntax, or a number out of range
    throw LoadError(file.string() + ": not valid JSON: " + e.what());
  }
}

namespace {

struct LoadState {
  Engine& engine;
  const ComponentRegistry& registry;
  std::filesystem::path folder;
  std::vector<PendingReference> references;
  int includeDepth = 0;
};

GameObject& LoadObject(LoadState& st, const json& j, const std::string& file, const std::string& parentPath,
                       GameObject* parent, bool isTemplate);

void ApplyObjectFields(LoadState& st, FieldReader& f, GameObject& o, const std::string& file,
                       const std::string& path, bool isTemplate) {
  o.SetTag(f.String("tag", ""));
  if (f.Has("layer")) {
    std::string layer = f.String("layer");
    int l = st.engine.Physics().LayerFromName(layer);
    if (l < 0) f.Fail("layer", "'" + layer + "' is not a layer of the scene");
    o.SetLayer(l);
  }
  bool active = f.Bool("active", true);
  o.SetLocalPosition(f.GetVec3("position", {}));
  if (const json* r = f.Raw("rotation")) {
    if (r->is_number()) o.SetLocalEuler({0, 0, r->get<float>()});
    else if (r->is_array() && r->size() == 3 && (*r)[0].is_number() && (*r)[1].is_number() && (*r)[2].is_number())
      o.SetLocalEuler({(*r)[0].get<float>(), (*r)[1].get<float>(), (*r)[2].get<float>()});
    else f.Fail("rotation", "expected degrees or [x, y, z]");
  }
  if (const json* s = f.Raw("scale")) {
    if (s->is_number()) o.SetLocalScale({s->get<float>(), s->get<float>(), 1});
    else if (s->is_array() && (s->size() == 2 || s->size() == 3) && (*s)[0].is_number() && (*s)[1].is_number() &&
             (s->size() == 2 || (*s)[2].is_number()))
      o.SetLocalScale({(*s)[0].get<float>(), (*s)[1].get<float>(), s->size() == 3 ? (*s)[2].get<float>() : 1.0f});
    else f.Fail("scale", "expected a number, [x, y] or [x, y, z]");
  }
  if (const json* comps = f.Raw("components")) {
    if (!comps->is_array()) f.Fail("components", "expected a list");
    for (const json& cj : *comps) {
      if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
        throw LoadError(file + ": " + path + ": every component needs a \"type\"");
      std::string type = cj["type"].get<std::string>();
      auto c = st.registry.Create(type);
      if (!c) throw LoadError(file + ": " + path + ": unknown component type '" + type + "'");
      FieldReader cf(cj, file + ": " + path + ": " + type, &st.engine, &st.references);
      cf.String("type");
      c->Load(cf);
      cf.Finish();
      o.AddComponent(std::move(c));
    }
  }
  if (const json* kids = f.Raw("children")) {
    if (!kids->is_array()) f.Fail("children", "expected a list");
    for (const json& k : *kids) LoadObject(st, k, file, path, &o, isTemplate);
  }
  // Deactivate last, so children load under an object whose bodies start disabled.
  if (!active) o.SetActive(false);
}

GameObject& LoadObject(LoadState& st, const json& j, const std::string& file, const std::string& parentPath,
                       GameObject* parent, bool isTemplate) {
  if (!j.is_object()) throw LoadError(file + ": " + parentPath + ": expected an object");
  if (j.contains("include")) {
    FieldReader f(j, file + ": " + (parentPath.empty() ? "" : parentPath + "/") + "(include)", &st.engine, nullptr);
    std::string inc = f.String("include");
    if (inc.find("..") != std::string::npos || (!inc.empty() && inc[0] == '/'))
      f.Fail("include", "must name a file inside the data folder");
    Vec3 pos = f.GetVec3("position", {});
    bool hasPos = f.Has("position");
    f.Finish();
    if (++st.includeDepth > 8) f.Fail("include", "includes nest too deeply");
    json inner = ReadJsonFile(st.folder / inc);
    GameObject& o = LoadObject(st, inner, inc, parentPath, parent, isTemplate);
    st.includeDepth--;
    if (hasPos) o.SetLocalPosition(pos);
    return o;
  }
  if (!j.contains("name") || !j["name"].is_string())
    throw LoadError(file + ": " + parentPath + ": every object needs a \"name\"");
  std::string name = j["name"].get<std::string>();
  std::string path = parentPath.empty() ? name : parentPath + "/" + name;
  Scene& scene = st.engine.GetScene();
  GameObject& o = isTemplate ? scene.CreateTemplate(name, parent) : scene.CreateObject(name, parent);
  FieldReader f(j, file + ": " + path, &st.engine, &st.references);
  f.String("name");
  ApplyObjectFields(st, f, o, file, path, isTemplate);
  f.Finish();
  return o;
}

void LoadPhysics(LoadState& st, const json& j, const std::string& file) {
  FieldReader f(j, file + ": physics", &st.engine, nullptr);
  PhysicsWorld& w = st.engine.Physics();
  w.SetGravity(f.GetVec2("gravity", {0, -9.81f}));
  std::vector<std::string> layers = f.Strings("layers");
  if (layers.empty() || layers.size() > size_t(PhysicsWorld::kMaxLayers))
    f.Fail("layers", "expected 1 to 16 layer names");
  w.DefineLayers(layers);
  if (const json* ignore = f.Raw("ignore")) {
    if (!ignore->is_array()) f.Fail("ignore", "expected a list of [layer, layer] pairs");
    for (const json& pair : *ignore) {
      if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
        f.Fail("ignore", "expected [layer, layer] pairs");
      int a = w.LayerFromName(pair[0].get<std::string>()), b = w.LayerFromName(pair[1].get<std::string>());
      if (a < 0 || b < 0) f.Fail("ignore", "names a layer that is not defined");
      w.SetLayersCollide(a, b, false);
    }
  }
  f.Finish();
}

}  // namespace

void SceneLoader::LoadFile(const std::filesystem::path& file) {
  LoadJson(ReadJsonFile(file), file.filename().string(), file.parent_path());
}

void SceneLoader::LoadJson(const json& scene, const std::string& name, const std::filesystem::path& folder) {
  LoadState st{engine_, registry_, folder, {}, 0};
  Scene& s = engine_.GetScene();
  s.SetLoading(true);
  try {
    FieldReader top(scene, name, &engine_, nullptr);
    if (const json* p = top.Raw("physics")) LoadPhysics(st, *p, name);
    for (const char* section : {"templates", "objects"}) {
      if (const json* list = top.Raw(section)) {
        if (!list->is_array()) top.Fail(section, "expected a list of objects");
        for (const json& o : *list) LoadObject(st, o, name, "", nullptr, std::string(section) == "templates");
      }
    }
    top.Finish();
    for (const PendingReference& r : st.references) {
      GameObject* target = s.FindPath(r.path);
      if (!target) throw LoadError(r.where + ": no object at '" + r.path + "'");
      *r.target = target->Handle();
    }
  } catch (...) {
    s.SetLoading(false);
    throw;
  }
  s.SetLoading(false);
  engine_.Physics().CreatePendingBodies();
  s.CallCreatedOnAll();
}

}  // namespace sf
