// The reader's last pass: every reference resolves to an object of a kind its slot's
// declared type allows, every class names a library record, and the root exists.
#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfReaderText.h"

namespace sf::nrbf {

// Judges one slot value against the slot's declared type. Values that are not references pass at
// once, because there is no target to look up.
bool Reader::CheckTarget(const Value& v, const MemberType& type, const std::string& where) {
  if (v.kind != Value::Kind::Reference) return true;
  const Object* t = doc_.Find(v.id);
  // Errors carry the offset of the reference itself, not of the object it points to.
  auto fail = [&](std::string why) {
    return in_.Fail(where + " (declared " + TypeText(type) + ") " + why, v.streamOffset);
  };
  if (!t) return fail("refers to id " + Num(v.id) + ", which is not in the stream");
  if (t->kind == ObjectKind::Library) return fail("refers to library record " + Num(v.id));
  bool ok = true;
  switch (type.binaryType) {
    case BinaryType::String: ok = t->kind == ObjectKind::String; break;
    // The element type must match as well as the kind: an Int32[] slot that refers to a Double
    // array fails with "a Double[]".
    case BinaryType::PrimitiveArray:
      ok = t->kind == ObjectKind::PrimitiveArray && t->elementType.primitive == type.primitive;
      break;
    // A BinaryArray record can also carry strings or objects, so it is accepted here by kind
    // alone, without looking at its element type.
    case BinaryType::StringArray: ok = t->kind == ObjectKind::StringArray || t->kind == ObjectKind::BinaryArray; break;
    case BinaryType::ObjectArray: ok = t->kind == ObjectKind::ObjectArray || t->kind == ObjectKind::BinaryArray; break;
    // For the remaining declared types, any target that exists and is no library passes; class
    // names are not compared.
    default: break;
  }
  if (!ok) {
    std::string kind(ObjectKindName(t->kind));
    if (t->kind == ObjectKind::PrimitiveArray) kind = std::string(PrimitiveTypeName(t->elementType.primitive)) + "[]";
    return fail("refers to id " + Num(v.id) + ", a " + kind);
  }
  return true;
}

// Needs the complete object table, since a reference may point forward. It stops at the first
// failure.
bool Reader::Resolve() {
  for (const Object& o : doc_.objects_) {
    if (o.kind == ObjectKind::Class) {
      const ClassInfo& info = doc_.classes_[o.classIndex];
      if (!info.system) {
        const Object* lib = doc_.Find(info.libraryId);
        if (!lib || lib->kind != ObjectKind::Library)
          return in_.Fail("class " + info.name + " names library id " + Num(info.libraryId) +
                              ", which is no library record",
                          o.streamOffset);
      }
      // Values, member types and member names are parallel lists, so index i must mean the same
      // member in all three.
      for (size_t i = 0; i < o.values.size(); ++i)
        if (!CheckTarget(o.values[i], info.memberTypes[i], "member '" + info.memberNames[i] + "' of " + info.name))
          return false;
    } else if (o.kind == ObjectKind::ObjectArray || o.kind == ObjectKind::StringArray ||
               o.kind == ObjectKind::BinaryArray) {
      for (const Value& v : o.values)
        if (!CheckTarget(v, o.elementType, "an element of array " + Num(o.id))) return false;
    }
  }
  const Object* root = doc_.Root();
  // Offset 1 is where the root id sits, right after the header's record code byte.
  if (!root || root->kind == ObjectKind::Library)
    return in_.Fail("the root id " + Num(doc_.rootId_) + " names no object in the stream", 1);
  return true;
}

}  // namespace sf::nrbf
