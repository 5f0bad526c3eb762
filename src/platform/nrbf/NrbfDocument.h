#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/nrbf/NrbfTypes.h"

namespace sf::nrbf {

/// The declared type of a class member or array element.
struct MemberType {
  BinaryType binaryType = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::None;  ///< Primitive and PrimitiveArray only
  std::string className;                          ///< SystemClass and Class only
  int32_t libraryId = 0;                          ///< Class only
};

/// One member value or array element as it stands in the stream.
struct Value {
  enum class Kind : uint8_t {
    Primitive,  ///< an untyped or boxed primitive; see `primitive` and `bits`
    Null,
    NullRun,    ///< `count` null elements (object and string arrays only)
    Reference,  ///< the object with id `id`, written inline or as a member reference
  };
  Kind kind = Kind::Null;
  PrimitiveType primitive = PrimitiveType::None;
  bool inlineRecord = false;  ///< Reference: the object was written in this slot
  int32_t id = 0;
  uint32_t count = 0;
  /// Fixed-size primitives: the little-endian bits, zero-extended. Bool: 0 or 1.
  uint64_t bits = 0;
  /// Char and Decimal: their bytes in the document's buffer (UTF-8 / invariant text).
  uint32_t textOffset = 0, textSize = 0;
  size_t streamOffset = 0;  ///< where the value starts in the stream

  double AsDouble() const;
  int32_t AsInt32() const { return int32_t(uint32_t(bits)); }
  bool AsBool() const { return bits != 0; }
};

/// Member names and types shared by every instance of a class (ClassWithId reuses them).
struct ClassInfo {
  std::string name;
  std::vector<std::string> memberNames;
  std::vector<MemberType> memberTypes;
  bool hasTypes = true;   ///< false for the ClassWithMembers forms: every member is a record
  bool system = false;    ///< a system (mscorlib) class: no library
  int32_t libraryId = 0;
  int32_t metadataId = 0; ///< the id of the record that declared it
  /// Index of the member called `name`, or -1.
  int Find(std::string_view name) const;
};

enum class ObjectKind : uint8_t { Library, Class, String, PrimitiveArray, ObjectArray, StringArray, BinaryArray };
std::string_view ObjectKindName(ObjectKind kind);

/// A record that has an id.
struct Object {
  ObjectKind kind = ObjectKind::Class;
  int32_t id = 0;
  size_t streamOffset = 0;
  /// Library: its name. String: its value (valid UTF-8).
  std::string text;
  /// Class: index into Document::classes, and one value per member.
  uint32_t classIndex = 0;
  std::vector<Value> values;
  /// Arrays: element type and count. Primitive arrays keep their packed elements in the
  /// buffer (`dataOffset`, `dataSize`); other arrays keep `values`.
  MemberType elementType;
  uint64_t length = 0;
  uint32_t dataOffset = 0, dataSize = 0;
  std::vector<int32_t> lengths;  ///< BinaryArray: one per rank
};

/// A whole stream, parsed and checked: every id unique, every reference resolved to an
/// object of a kind its slot allows. Reads from it never fail.
class Document {
 public:
  int32_t RootId() const { return rootId_; }
  const Object* Find(int32_t id) const;
  const Object* Root() const { return Find(rootId_); }
  const ClassInfo& ClassOf(const Object& object) const { return classes_[object.classIndex]; }
  /// The object a Reference value names, or null for anything else.
  const Object* Target(const Value& value) const;
  /// The bytes of a primitive array or of a Char/Decimal value.
  std::span<const uint8_t> Data(const Object& array) const;
  std::string_view Text(const Value& value) const;
  /// Element `i` of a primitive array of a fixed-size type, as Value bits.
  uint64_t ElementBits(const Object& array, uint64_t i) const;
  size_t ObjectCount() const { return objects_.size(); }
  /// Bytes after the message end (tolerated, as BinaryFormatter does).
  size_t TrailingBytes() const { return trailing_; }

 private:
  friend class Reader;
  std::vector<uint8_t> bytes_;
  int32_t rootId_ = 0;
  std::vector<Object> objects_;
  std::vector<ClassInfo> classes_;
  std::map<int32_t, uint32_t> index_;  // id -> objects_ index; ordered map: ids are attacker-chosen
  size_t trailing_ = 0;
};

}  // namespace sf::nrbf
