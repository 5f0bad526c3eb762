#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/EngineComponents.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"

#include "platform/scene/SceneLoader.h"

namespace sf::test {

/// Appends "name:event" to a shared journal for every callback it receives.
class Recorder : public ComponentBase<Recorder> {
 public:
  static constexpr std::string_view kTypeName = "Recorder";
  /// Tests point this at their journal before loading a scene.
  static inline std::vector<std::string>* journal = nullptr;
  std::string label;
  void Created() override { Note("created"); }
  void Start() override { Note("start"); }
  void FixedUpdate(float) override { Note("fixed"); }
  void Update(float) override { Note("frame"); }
  void OnTriggerEnter(GameObject& o) override { Note("enter " + o.Name()); }
  void OnTriggerExit(GameObject& o) override { Note("leave " + o.Name()); }
  void OnCollisionEnter(GameObject& o) override { Note("hit " + o.Name()); }
  void OnCollisionExit(GameObject& o) override { Note("part " + o.Name()); }
  void Load(FieldReader& f) override { label = f.String("label", ""); }
  void Note(const std::string& what) {
    if (journal) journal->push_back((label.empty() ? Object().Name() : label) + ":" + what);
  }
};

/// A registry with the platform components and the recorder.
inline ComponentRegistry TestRegistry() {
  ComponentRegistry r;
  RegisterPlatformComponents(r);
  r.Register<Recorder>();
  return r;
}

inline void LoadScene(Engine& e, const nlohmann::json& scene) {
  ComponentRegistry r = TestRegistry();
  SceneLoader(e, r).LoadJson(scene, "test.json");
}

/// Points every Recorder at `journal` for the lifetime of this object.
struct JournalScope {
  explicit JournalScope(std::vector<std::string>& j) { Recorder::journal = &j; }
  ~JournalScope() { Recorder::journal = nullptr; }
};

inline size_t Count(const std::vector<std::string>& j, const std::string& entry) {
  size_t n = 0;
  for (auto& s : j) n += s == entry;
  return n;
}

}  // namespace sf::test
