#pragma once
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"
#include "platform/base/Math.h"

namespace sf {

class Engine;

/// A data file that cannot be used: the message names the file, the object path and
/// the field, and says what is wrong.
class LoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// What a reference field needs of the object it names: empty when the object will
/// do, else what is missing ("has no WeaponSystem").
using ReferenceCheck = std::function<std::string(const GameObject&)>;

/// A scene reference waiting to be resolved once every object is loaded.
struct PendingReference {
  std::string path;
  ObjectHandle* target;
  std::string where;  ///< "file: object path: field" for the error message
  ReferenceCheck check;  ///< may be empty
};

/// Reads one JSON object's fields for a component (or any record), strictly: each
/// getter without a default requires its field, every value is type-checked (numbers,
/// alone or in vectors and point lists, must be finite and fit a float), and Finish()
/// rejects fields nobody asked for.
class FieldReader {
 public:
  FieldReader(const nlohmann::json& object, std::string where, Engine* engine,
              std::vector<PendingReference>* references);

  float Float(std::string_view key);
  float Float(std::string_view key, float fallback);
  /// A float from `lo` to `hi`; the error says the range.
  float FloatIn(std::string_view key, float fallback, float lo, float hi);
  /// One number of a field given as a list or a compound value, checked as Float().
  float FloatValue(std::string_view key, const nlohmann::json& value) const;
  double Double(std::string_view key);
  int Int(std::string_view key);
  int Int(std::string_view key, int fallback);
  bool Bool(std::string_view key);
  bool Bool(std::string_view key, bool fallback);
  std::string String(std::string_view key);
  std::string String(std::string_view key, std::string fallback);
  Vec2 GetVec2(std::string_view key);
  Vec2 GetVec2(std::string_view key, Vec2 fallback);
  Vec3 GetVec3(std::string_view key, Vec3 fallback);
  /// [r, g, b] or [r, g, b, a] with channels in [0, 1], or "#rrggbb" / "#rrggbbaa".
  Color GetColor(std::string_view key);
  Color GetColor(std::string_view key, Color fallback);
  std::vector<Color> Colors(std::string_view key);
  std::vector<Vec2> Points(std::string_view key);
  std::vector<std::string> Strings(std::string_view key);
  /// One of the given names.
  template <class E>
  E Enum(std::string_view key, std::initializer_list<std::pair<std::string_view, E>> values) {
    std::string s = String(key);
    for (auto& [name, v] : values)
      if (name == s) return v;
    Fail(key, "'" + s + "' is not one of the allowed values");
  }
  template <class E>
  E Enum(std::string_view key, E fallback, std::initializer_list<std::pair<std::string_view, E>> values) {
    return Has(key) ? Enum(key, values) : (Consume(key), fallback);
  }

  /// A reference to a scene object by path, resolved after loading; `out` must stay
  /// where it is until then (a field of the component being loaded).
  /// With a check, the named object must pass it too (see RefTo).
  void Ref(std::string_view key, ObjectHandle& out, ReferenceCheck check = {});
  void OptionalRef(std::string_view key, ObjectHandle& out);
  /// An array of references; `out` is sized here and must not be resized before
  /// resolution.
  void Refs(std::string_view key, std::vector<ObjectHandle>& out, ReferenceCheck check = {});
  /// A reference to an object that has a component of type T.
  template <class T>
  void RefTo(std::string_view key, ObjectHandle& out) {
    Ref(key, out, Needs<T>());
  }
  template <class T>
  void RefsTo(std::string_view key, std::vector<ObjectHandle>& out) {
    Refs(key, out, Needs<T>());
  }
  template <class T>
  static ReferenceCheck Needs() {
    return [](const GameObject& o) {
      return o.GetComponent<T>() ? std::string() : "'" + o.Name() + "' has no " + std::string(T::kTypeName);
    };
  }

  /// A reader for a nested object (an element of a list field) that shares this
  /// reader's engine and pending references; `where` is appended to this one's.
  FieldReader Nested(const nlohmann::json& object, const std::string& where) const {
    return FieldReader(object, where_ + ": " + where, engine_, references_);
  }

  bool Has(std::string_view key) const;
  /// The raw JSON value (marks the field as read), or null if absent.
  const nlohmann::json* Raw(std::string_view key);
  /// Errors on any field that no getter read.
  void Finish() const;
  [[noreturn]] void Fail(std::string_view key, const std::string& what) const;
  const std::string& Where() const { return where_; }
  Engine* GetEngine() const { return engine_; }

 private:
  const nlohmann::json& Need(std::string_view key);
  void Consume(std::string_view key) { read_.insert(std::string(key)); }
  const nlohmann::json& object_;
  std::string where_;
  Engine* engine_;
  std::vector<PendingReference>* references_;
  std::set<std::string, std::less<>> read_;
};

}  // namespace sf
