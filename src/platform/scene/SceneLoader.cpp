/*
 * Builds live objects and templates in the scene from JSON, reading through capped file access and
 * throwing LoadError with the place in the data when something is wrong. LoadJson takes the
 * physics settings first, then the templates, then the objects. LoadObject and ApplyObjectFields
 * call each other down the tree, following includes on the way, and one LoadState carries the
 * counters and collected references through the whole recursion. References are paths until every
 * object exists; only then are they turned into handles, bodies built and Created called.
 */
#include "platform/scene/SceneLoader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneBodies.h"
#include "platform/scene/SceneContext.h"

namespace sf {

using nlohmann::json;

namespace {

/// What one scene load may read, all includes counted: some thirty times the
/// shipped game, and a clear error long before a fan-out of includes could run for
/// minutes or exhaust memory.
constexpr uintmax_t kMaxFileBytes = 16u << 20;
// Summed over the text of included files as each is read, so a file included twice counts twice.
constexpr uintmax_t kMaxSceneBytes = 64u << 20;
constexpr size_t kMaxSceneObjects = 50000;
/// Objects nest through "children"; deeper trees are not a course, and the loader
/// recurses once a level.
constexpr int kMaxObjectDepth = 64;
/// Nesting of JSON arrays and objects in one file (an object level takes two).
constexpr int kMaxJsonDepth = 256;
// Includes inside includes: eight levels pass, a ninth fails.
constexpr int kMaxIncludeDepth = 8;
/// The world is a few hundred units wide; far past it Box2D's arithmetic overflows.
constexpr float kMaxCoordinate = 1e6f;
constexpr float kMaxRotation = 1e6f;  ///< degrees
constexpr float kMaxScale = 1e4f;

/// Reads a regular file of at most `maxBytes` without blocking: a FIFO, a device or a
/// folder is refused before any read, and a file that grows past the cap is not read
/// to its end.
std::string ReadRegularFile(const std::filesystem::path& file, uintmax_t maxBytes) {
  // O_NONBLOCK matters at the open itself: opening a FIFO for reading would otherwise wait for a
  // writer, before the type check below could refuse it.
  int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    // Saved first, because the path and string calls below may overwrite errno.
    int err = errno;
    std::error_code ec;
    // A bare file name has an empty parent path, so it skips this and gets the plain message. The
    // `ec` overload keeps the probe from throwing an error of its own.
    if (err == ENOENT && !file.parent_path().empty() && !std::filesystem::exists(file.parent_path(), ec))
      throw LoadError(file.string() + ": cannot open the file: the folder " + file.parent_path().string() +
                      " does not exist");
    throw LoadError(file.string() + ": cannot open the file: " + std::strerror(err));
  }
  // Closes the descriptor on every way out, including the throws below.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  // Asks the open descriptor rather than the path, so the type and size belong to the very file
  // that is read, even if the path is replaced meanwhile.
  struct stat st;
  if (::fstat(fd, &st) != 0) throw LoadError(file.string() + ": cannot read the file: " + std::strerror(errno));
  if (S_ISDIR(st.st_mode)) throw LoadError(file.string() + ": is a folder, not a file");
  if (!S_ISREG(st.st_mode)) throw LoadError(file.string() + ": is not a regular file (a device, a pipe or a socket)");
  if (uintmax_t(st.st_size) > maxBytes)
    throw LoadError(file.string() + ": is " + std::to_string(st.st_size) + " bytes, more than the " +
                    std::to_string(maxBytes) + " a data file may have");
  std::string text;
  // The spare byte lets an unchanged file end without growing the buffer: 100 bytes get a buffer
  // of 101, the first full read leaves one byte free, and the next returns 0.
  text.resize(size_t(st.st_size) + 1);
  size_t got = 0;
  for (;;) {
    // A full buffer must grow before the next read, since a read of length 0 returns 0 and would
    // look like the end of the file. Growth stops at maxBytes + 1; filling that last byte proves
    // the file is over the cap.
    if (got == text.size()) {
      if (got > maxBytes) throw LoadError(file.string() + ": grew past " + std::to_string(maxBytes) + " bytes while read");
      text.resize(std::min<uintmax_t>(text.size() * 2, maxBytes + 1));
    }
    ssize_t n = ::read(fd, text.data() + got, text.size() - got);
    // A signal interrupted the read before any data came; try again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw LoadError(file.string() + ": cannot read the file: " + std::strerror(errno));
    if (n == 0) break;
    got += size_t(n);
  }
  if (got > maxBytes) throw LoadError(file.string() + ": grew past " + std::to_string(maxBytes) + " bytes while read");
  text.resize(got);
  return text;
}

}  // namespace

json ParseJsonText(const std::string& text, const std::string& name) {
  // Runs during the parse, so deep nesting is refused before the tree is built to that depth. The
  // outermost value has depth 0, so 256 nested levels pass and the 257th throws.
  auto depthLimit = [&](int depth, json::parse_event_t event, json&) {
    if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
        depth >= kMaxJsonDepth)
      throw LoadError(name + ": nested more than " + std::to_string(kMaxJsonDepth) + " levels deep");
    return true;
  };
  try {
    return json::parse(text, depthLimit);
  } catch (const json::exception& e) {  // bad syntax, or a number out of range
    throw LoadError(name + ": not valid JSON: " + e.what());
  }
}

json ReadJsonFile(const std::filesystem::path& file) {
  return ParseJsonText(ReadRegularFile(file, kMaxFileBytes), file.string());
}

namespace {

// One per LoadJson call, shared by reference through the recursion. The two depths rise and fall
// with it, while `objects` and `bytes` are running totals for the whole scene. A throw leaves the
// depths raised, which is harmless because the state ends with the load.
struct LoadState {
  SceneContext& context;
  const ComponentRegistry& registry;
  std::filesystem::path folder;
  // Filled by the readers of objects and components, resolved at the end of LoadJson.
  std::vector<PendingReference> references{};
  int includeDepth = 0;
  int objectDepth = 0;
  size_t objects = 0;
  uintmax_t bytes = 0;
  std::map<std::string, std::string, std::less<>> onePerScene{};  ///< type -> where it was loaded
};

// Declared ahead because ApplyObjectFields calls it for children and it calls ApplyObjectFields in
// turn.
GameObject& LoadObject(LoadState& st, const json& j, const std::string& file, const std::string& parentPath,
                       const std::string& at, GameObject* parent, bool isTemplate);

/// A number, or a list of numbers, as floats inside [-limit, limit].
std::vector<float> BoundedFloats(FieldReader& f, std::string_view key, const json& v, float limit,
                                 const char* expected, std::initializer_list<size_t> sizes) {
  std::vector<float> out;
  if (v.is_number()) {
    out.push_back(f.FloatValue(key, v));
  } else if (v.is_array() && std::find(sizes.begin(), sizes.end(), v.size()) != sizes.end()) {
    for (const json& x : v) out.push_back(f.FloatValue(key, x));
  } else {
    f.Fail(key, expected);
  }
  for (float x : out)
    if (std::abs(x) > limit) {
      // A stream prints the limit briefly, as 1e+06, where std::to_string would give
      // 1000000.000000.
      std::ostringstream msg;
      msg << "each number must be from " << -limit << " to " << limit;
      f.Fail(key, msg.str());
    }
  return out;
}

// Fills an object already created in the scene: its own fields, then its components, then its
// children through LoadObject, and last its active state.
void ApplyObjectFields(LoadState& st, FieldReader& f, GameObject& o, const std::string& file,
                       const std::string& path, bool isTemplate) {
  o.SetTag(f.String("tag", ""));
  // Layer names come from the physics section, which LoadJson has read by now. Without the field
  // the object keeps the layer it was created with.
  if (f.Has("layer")) {
    std::string layer = f.String("layer");
    int l = st.context.Bodies().LayerFromName(layer);
    if (l < 0) f.Fail("layer", "'" + layer + "' is not a layer of the scene");
    o.SetLayer(l);
  }
  bool active = f.Bool("active", true);
  if (const json* p = f.Raw("position")) {
    auto v = BoundedFloats(f, "position", *p, kMaxCoordinate, "expected [x, y] or [x, y, z]", {2, 3});
    o.SetLocalPosition({v[0], v[1], v.size() == 3 ? v[2] : 0.0f});
  }
  if (const json* r = f.Raw("rotation")) {
    auto v = BoundedFloats(f, "rotation", *r, kMaxRotation, "expected degrees or [x, y, z]", {3});
    // One number turns about z: 90 becomes {0, 0, 90}.
    o.SetLocalEuler(v.size() == 1 ? Vec3{0, 0, v[0]} : Vec3{v[0], v[1], v[2]});
  }
  if (const json* s = f.Raw("scale")) {
    auto v = BoundedFloats(f, "scale", *s, kMaxScale, "expected a number, [x, y] or [x, y, z]", {2, 3});
    // One number scales x and y and leaves z at 1: 2 becomes {2, 2, 1}, and [2, 3] becomes {2, 3,
    // 1}.
    o.SetLocalScale(v.size() == 1 ? Vec3{v[0], v[0], 1} : Vec3{v[0], v[1], v.size() == 3 ? v[2] : 1.0f});
  }
  if (const json* comps = f.Raw("components")) {
    if (!comps->is_array()) f.Fail("components", "expected a list");
    for (size_t i = 0; i < comps->size(); ++i) {
      const json& cj = (*comps)[i];
      if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
        throw LoadError(file + ": " + path + ": components[" + std::to_string(i) + "]: every component needs a \"type\"");
      std::string type = cj["type"].get<std::string>();
      auto c = st.registry.Create(type);
      if (!c) throw LoadError(file + ": " + path + ": unknown component type '" + type + "'");
      std::string where = file + ": " + path + ": " + type;
      // Templates are exempt and not recorded, so a template and a live object may both hold such
      // a type. emplace keeps the first entry, so `it->second` names the earlier place in the
      // message.
      if (!isTemplate && st.registry.IsOnePerScene(type)) {
        auto [it, fresh] = st.onePerScene.emplace(type, where);
        if (!fresh)
          throw LoadError(where + ": a scene holds one " + type + ", and " + it->second + " is one already");
      }
      // Shares the scene's reference list, so paths read by components are resolved together with
      // all others.
      FieldReader cf(cj, where, &st.context.GetEngine(), &st.references);
      cf.String("type");
      // Loaded before it is attached, so the object receives a component with its fields filled
      // in, and one whose Load throws is never attached.
      c->Load(cf);
      cf.Finish();
      o.AddComponent(std::move(c));
    }
  }
  if (const json* kids = f.Raw("children")) {
    if (!kids->is_array()) f.Fail("children", "expected a list");
    // A top-level object is applied at depth 0, so 64 levels may hang below it. The depth carries
    // on through includes, which therefore cannot restart the count.
    if (st.objectDepth >= kMaxObjectDepth)
      f.Fail("children", "objects nest more than " + std::to_string(kMaxObjectDepth) + " levels deep");
    st.objectDepth++;
    for (size_t i = 0; i < kids->size(); ++i)
      LoadObject(st, (*kids)[i], file, path, path + ": children[" + std::to_string(i) + "]", &o, isTemplate);
    st.objectDepth--;
  }
  // Deactivate last, so children load under an object whose bodies start disabled.
  if (!active) o.SetActive(false);
}

/// The included file, checked to lie inside the data folder once links are followed.
std::filesystem::path IncludedFile(LoadState& st, FieldReader& f, const std::string& inc) {
  namespace fs = std::filesystem;
  // The textual test refuses any ".." and absolute paths; the resolved paths compared further down
  // catch links, which the text cannot show.
  if (inc.empty()) f.Fail("include", "names no file");
  if (inc.find("..") != std::string::npos || inc[0] == '/')
    f.Fail("include", "must name a file inside the data folder");
  std::error_code ec;
  // An empty folder means the scene file was named without one, and canonical fails on an empty
  // path. Includes within included files also start from this root, not from the folder of the
  // file that names them.
  fs::path root = fs::canonical(st.folder.empty() ? fs::path(".") : st.folder, ec);
  if (ec) f.Fail("include", "the data folder " + st.folder.string() + " cannot be opened: " + ec.message());
  // The weak form accepts a file that does not exist, leaving that error to the read.
  fs::path file = fs::weakly_canonical(root / inc, ec);
  if (ec) f.Fail("include", "'" + inc + "' cannot be resolved: " + ec.message());
  // With root /data, /data/levels/a.json gives levels/a.json, while /other/a.json gives
  // ../other/a.json and is refused by its first element.
  fs::path rel = file.lexically_relative(root);
  if (rel.empty() || *rel.begin() == "..")
    f.Fail("include", "'" + inc + "' leads outside the data folder (through a link)");
  return file;
}

// Handles both kinds of entry: an include, replaced by the object at the top of another file, and
// a named object built in place. `at` locates an entry in messages until its name is known; from
// then on the path of names does.
GameObject& LoadObject(LoadState& st, const json& j, const std::string& file, const std::string& parentPath,
                       const std::string& at, GameObject* parent, bool isTemplate) {
  if (!j.is_object()) throw LoadError(file + ": " + at + ": expected an object");
  // Counted before anything is created, so entry 50001 fails without adding an object.
  if (++st.objects > kMaxSceneObjects)
    throw LoadError(file + ": " + at + ": the scene holds more than " + std::to_string(kMaxSceneObjects) +
                    " objects, includes counted");
  if (j.contains("include")) {
    FieldReader f(j, file + ": " + at + " (include)", &st.context.GetEngine(), nullptr);
    std::string inc = f.String("include");
    std::filesystem::path target = IncludedFile(st, f, inc);
    Vec3 pos{};
    bool hasPos = false;
    if (const json* p = f.Raw("position")) {
      auto v = BoundedFloats(f, "position", *p, kMaxCoordinate, "expected [x, y] or [x, y, z]", {2, 3});
      pos = {v[0], v[1], v.size() == 3 ? v[2] : 0.0f};
      hasPos = true;
    }
    f.Finish();
    if (st.includeDepth >= kMaxIncludeDepth) f.Fail("include", "includes nest too deeply");
    std::string text;
    // Passes the read error through Fail, so the message also names the entry that asked for the
    // file.
    try {
      text = ReadRegularFile(target, kMaxFileBytes);
    } catch (const LoadError& e) {
      f.Fail("include", e.what());
    }
    st.bytes += text.size();
    if (st.bytes > kMaxSceneBytes)
      f.Fail("include", "the scene reads more than " + std::to_string(kMaxSceneBytes) + " bytes, includes counted");
    json inner = ParseJsonText(text, inc);
    st.includeDepth++;
    // With 10 objects so far, the include made it 11; this returns it to 10 and the call below
    // counts the included object as the 11th.
    st.objects--;  // the included object counts, not the include
    // Keeps the includer's parent and path, so the object lands in the tree as if written in
    // place. It may itself be an include.
    GameObject& o = LoadObject(st, inner, inc, parentPath, "(top)", parent, isTemplate);
    st.includeDepth--;
    // Set after the load, so it replaces the position the included file gives its top object.
    if (hasPos) o.SetLocalPosition(pos);
    return o;
  }
  if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
    throw LoadError(file + ": " + at + ": every object needs a \"name\"");
  std::string name = j["name"].get<std::string>();
  // Used for messages and handed to children: "High" under "Levels/Finishes" becomes
  // "Levels/Finishes/High".
  std::string path = parentPath.empty() ? name : parentPath + "/" + name;
  Scene& scene = st.context.GetScene();
  // Created before its fields are read, because its components and children need an object to
  // attach to.
  GameObject& o = isTemplate ? scene.CreateTemplate(name, parent) : scene.CreateObject(name, parent);
  FieldReader f(j, file + ": " + path, &st.context.GetEngine(), &st.references);
  f.String("name");
  ApplyObjectFields(st, f, o, file, path, isTemplate);
  f.Finish();
  return o;
}

void LoadPhysics(LoadState& st, const json& j, const std::string& file) {
  FieldReader f(j, file + ": physics", &st.context.GetEngine(), nullptr);
  st.context.Bodies().LoadSettings(f);
  f.Finish();
}

}  // namespace

// The file's own folder becomes the root for includes; the bare file name serves in messages.
void SceneLoader::LoadFile(const std::filesystem::path& file) {
  LoadJson(ReadJsonFile(file), file.filename().string(), file.parent_path());
}

namespace {
// Leaves the bracket open; the caller adds the index and "]", giving "objects[3]".
const char* SectionItem(const char* section) { return std::string_view(section) == "templates" ? "templates[" : "objects["; }
}  // namespace

void SceneLoader::LoadJson(const json& scene, const std::string& name, const std::filesystem::path& folder) {
  LoadState st{.context = context_, .registry = registry_, .folder = folder};
  Scene& s = context_.GetScene();
  // Stays set until all references are resolved, and must be cleared on both ways out.
  s.SetLoading(true);
  try {
    FieldReader top(scene, name, &context_.GetEngine(), nullptr);
    // Must come before any object, whose layer names are looked up in these settings.
    if (const json* p = top.Raw("physics")) LoadPhysics(st, *p, name);
    for (const char* section : {"templates", "objects"}) {
      if (const json* list = top.Raw(section)) {
        if (!list->is_array()) top.Fail(section, "expected a list of objects");
        for (size_t i = 0; i < list->size(); ++i)
          LoadObject(st, (*list)[i], name, "", SectionItem(section) + std::to_string(i) + "]", nullptr,
                     std::string(section) == "templates");
      }
    }
    top.Finish();
    // Waits until both sections are loaded, so an object may refer to one that comes later in the
    // file. `check` is optional and returns an empty string when the target is acceptable, else
    // the reason it is not.
    for (const PendingReference& r : st.references) {
      GameObject* target = s.FindPath(r.path);
      if (!target) throw LoadError(r.where + ": no object at '" + r.path + "'");
      if (r.check)
        if (std::string why = r.check(*target); !why.empty()) throw LoadError(r.where + ": " + why);
      *r.target = target->Handle();
    }
  } catch (...) {
    // Only the flag is reset before the error goes on; objects made so far are not taken back
    // here.
    s.SetLoading(false);
    throw;
  }
  s.SetLoading(false);
  // Built before Created runs, so those callbacks find the queued bodies in place and the
  // references already set.
  context_.Bodies().CreatePendingBodies();
  s.CallCreatedOnAll();
}

}  // namespace sf
