/*
 * Parses a binary serialization stream into a Document, checking bounds, ids and type codes as it
 * goes. Parse copies the input into a Reader, whose main loop either reads a top-level record or
 * fills the next slot of the innermost unfinished object. Nesting lives on an explicit stack of
 * frames, so deep input does not deepen the call stack. Objects are registered under their id
 * before their slots are read, and references are resolved once the message end is reached.
 * Failures are recorded in the ByteReader, which keeps the first one, and travel up as false.
 */
#include "platform/nrbf/NrbfReader.h"

#include <set>

#include "platform/nrbf/NrbfReaderText.h"

namespace sf::nrbf {

namespace {

constexpr uint64_t kMaxDateTimeTicks = 3155378975999999999ULL;  // 9999-12-31 23:59:59.9999999
constexpr size_t kMaxDecimalText = 128;
// Bounds the product of a BinaryArray's dimensions. The single-dimension array records read an
// int32 and reject negatives, so their lengths stay within it too.
constexpr uint64_t kMaxArrayElements = 0x7FFFFFFF;

// Accepts an optional minus, digits and at most one point, with at least one digit on either side.
// "-12.5", ".5" and "5." pass; "-", ".", "+1" and "1e3" do not, since the scan must end exactly at
// the end of the text.
bool IsDecimalText(std::string_view s) {
  size_t i = 0, digits = 0;
  if (i < s.size() && s[i] == '-') ++i;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) ++digits;
  }
  return digits > 0 && i == s.size();
}

/// Whether a record of `code` may be written directly in a slot declared `type`.
bool AllowedInSlot(BinaryType type, RecordType code) {
  // ReadSlot deals with nulls, null runs and member references before asking, so they need no case
  // here. Whatever falls to the default cannot stand inline in a slot, the message end included.
  switch (code) {
    case RecordType::BinaryObjectString:
      return type == BinaryType::String || type == BinaryType::Object || type == BinaryType::SystemClass ||
             type == BinaryType::Class;
    case RecordType::ArraySinglePrimitive:
      return type == BinaryType::PrimitiveArray || type == BinaryType::Object || type == BinaryType::SystemClass;
    case RecordType::ArraySingleString:
      return type == BinaryType::StringArray || type == BinaryType::Object || type == BinaryType::SystemClass;
    case RecordType::ArraySingleObject:
      return type == BinaryType::ObjectArray || type == BinaryType::Object || type == BinaryType::SystemClass;
    case RecordType::BinaryArray:
      // Excludes slot types rather than listing them, because a BinaryArray record can also carry
      // string or object elements and so may fill a StringArray or ObjectArray slot.
      return type != BinaryType::Primitive && type != BinaryType::String && type != BinaryType::PrimitiveArray;
    case RecordType::ClassWithId:
    case RecordType::SystemClassWithMembers:
    case RecordType::ClassWithMembers:
    case RecordType::SystemClassWithMembersAndTypes:
    case RecordType::ClassWithMembersAndTypes:
    case RecordType::MemberPrimitiveTyped:
      return type == BinaryType::Object || type == BinaryType::SystemClass || type == BinaryType::Class;
    default: return false;
  }
}

}  // namespace

// The cursor starts on the caller's bytes only because ByteReader has no default constructor;
// nothing is read before it is replaced. Both buffers have the same content, so offsets recorded
// while parsing index the document's copy directly.
Reader::Reader(std::span<const uint8_t> bytes, const Limits& limits) : in_(bytes), limits_(limits) {
  doc_.bytes_.assign(bytes.begin(), bytes.end());
  // Spans handed out by the document point into its own copy.
  in_ = ByteReader(doc_.bytes_);
}

Result<Document> Reader::Parse(std::span<const uint8_t> bytes, const Limits& limits) {
  // Text and packed array positions are stored as uint32_t, so the limit is held to 0xFFFFFFFF
  // even if the caller allows more. Without this, the casts of offsets further down could
  // truncate.
  size_t cap = limits.maxBytes < 0xFFFFFFFFu ? limits.maxBytes : 0xFFFFFFFFu;
  if (bytes.size() > cap)
    return Result<Document>::Fail({"the stream is " + Num(int64_t(bytes.size())) + " bytes, more than the " +
                                       Num(int64_t(cap)) + " allowed",
                                   0});
  Reader r(bytes, limits);
  if (!r.Run()) return Result<Document>::Fail(r.in_.GetError());
  // Moving the document moves its byte vector without reallocating, and values refer to the buffer
  // by offset, so they stay valid after the Reader is gone.
  return Result<Document>::Ok(std::move(r.doc_));
}

// Each turn does one step: drop a finished frame, fill one slot, or read one top-level record. A
// nested object pushes a frame and control returns here, so the child is completed before its
// parent's next slot is read.
bool Reader::Run() {
  if (!ReadHeader()) return false;
  for (;;) {
    if (in_.Failed()) return false;
    if (!stack_.empty()) {
      // A parent whose last slot holds a nested object is already full but stays below that child
      // until the child is popped. It therefore still counts towards the depth limit.
      if (stack_.back().next >= stack_.back().total) {
        stack_.pop_back();
        continue;
      }
      if (!ReadSlot()) return false;
      continue;
    }
    size_t at = in_.Offset();
    uint8_t code = 0;
    if (!in_.U8(code, "the next record (no message end)")) return false;
    // Looked for only with an empty stack. Inside an unfinished object the same code reaches
    // ReadSlot, which rejects it, so a stream cannot end with slots unfilled.
    if (code == uint8_t(RecordType::MessageEnd)) break;
    if (!TopLevelRecord(code, at)) return false;
  }
  doc_.trailing_ = in_.Remaining();
  // References have to wait until here because a slot may name an id whose record comes later in
  // the stream.
  return Resolve();
}

// The header is 17 bytes: the record code at 0, then four int32 values at 1, 5, 9 and 13. The
// literal offsets in the errors below point at those fields. The header id is consumed but not
// kept.
bool Reader::ReadHeader() {
  uint8_t code = 0;
  int32_t root = 0, header = 0, major = 0, minor = 0;
  if (!in_.U8(code, "the stream header")) return false;
  if (code != uint8_t(RecordType::SerializedStreamHeader))
    return in_.Fail("not a serialization stream: it starts with record type " + Num(code), 0);
  if (!in_.I32(root, "the stream header") || !in_.I32(header, "the stream header") ||
      !in_.I32(major, "the stream header") || !in_.I32(minor, "the stream header"))
    return false;
  if (major != 1 || minor != 0)
    return in_.Fail("unsupported stream version " + Num(major) + "." + Num(minor) + " (only 1.0 exists)", 9);
  if (root == 0) return in_.Fail("the stream header names no root object (id 0)", 1);
  doc_.rootId_ = root;
  return true;
}

bool Reader::TopLevelRecord(uint8_t code, size_t at) {
  auto type = RecordType(code);
  switch (type) {
    case RecordType::BinaryLibrary: return ReadLibrary(at);
    case RecordType::MethodCall:
    case RecordType::MethodReturn: return SkipMethodMessage(type);
    case RecordType::SerializedStreamHeader: return in_.Fail("a second stream header", at);
    case RecordType::ClassWithId:
    case RecordType::SystemClassWithMembers:
    case RecordType::ClassWithMembers:
    case RecordType::SystemClassWithMembersAndTypes:
    case RecordType::ClassWithMembersAndTypes:
    case RecordType::BinaryObjectString:
    case RecordType::BinaryArray:
    case RecordType::ArraySinglePrimitive:
    case RecordType::ArraySingleObject:
    case RecordType::ArraySingleString: {
      // The id and frame flag matter only to ReadSlot, which must link the object to its parent.
      // Here any frame is simply picked up by the next turn of Run.
      int32_t id = 0;
      bool hasFrame = false;
      return ReadObjectRecord(code, at, id, hasFrame);
    }
    case RecordType::MemberPrimitiveTyped:
    case RecordType::MemberReference:
    case RecordType::ObjectNull:
    case RecordType::ObjectNullMultiple256:
    case RecordType::ObjectNullMultiple:
      return in_.Fail("a " + std::string(RecordTypeName(type)) + " record outside any object", at);
    default: return in_.Fail("unknown record type " + Num(code), at);
  }
}

// For a class the type depends on the frame's current slot, so this must be called before `next`
// advances and while `next` is below `total`. Array elements share one type. Classes declared
// without types take any slot as Object.
const MemberType& Reader::SlotType(const Frame& frame) const {
  static const MemberType kObject{};
  const Object& o = doc_.objects_[frame.object];
  if (!frame.isClass) return o.elementType;
  const ClassInfo& info = doc_.classes_[o.classIndex];
  return info.hasTypes ? info.memberTypes[frame.next] : kObject;
}

bool Reader::ReadSlot() {
  // The parent is held by index and the slot type by copy, because reading a library or nested
  // record appends to objects_ and may reallocate it. A reference into the old storage would then
  // dangle.
  const uint32_t parent = stack_.back().object;
  const bool inClass = stack_.back().isClass;
  const MemberType type = SlotType(stack_.back());
  Value v;
  v.streamOffset = in_.Offset();
  // Slots declared primitive carry no record code: the value's bytes follow directly. Reading a
  // code first would swallow the first byte of the value.
  if (type.binaryType == BinaryType::Primitive) {
    if (!ReadPrimitive(type.primitive, v, "a primitive value")) return false;
    doc_.objects_[parent].values.push_back(v);
    ++stack_.back().next;
    return true;
  }
  uint8_t code = 0;
  // Library records may stand in front of a member value. They are registered and passed over
  // without using up the slot, and the value's offset is taken again each time so that it points
  // at the real value.
  for (;;) {
    v.streamOffset = in_.Offset();
    if (!in_.U8(code, "a member value")) return false;
    if (code != uint8_t(RecordType::BinaryLibrary)) break;
    if (!ReadLibrary(v.streamOffset)) return false;
  }
  uint64_t advance = 1;
  bool childFrame = false;
  auto rt = RecordType(code);
  switch (rt) {
    case RecordType::ObjectNull: v.kind = Value::Kind::Null; break;
    case RecordType::MemberReference:
      v.kind = Value::Kind::Reference;
      if (!in_.I32(v.id, "a member reference")) return false;
      // Only the zero id is refused at this point; whether the id exists is left to Resolve.
      if (v.id == 0) return in_.Fail("a member reference to id 0", v.streamOffset);
      break;
    case RecordType::ObjectNullMultiple256:
    case RecordType::ObjectNullMultiple: {
      if (inClass) return in_.Fail("a run of nulls as a class member value", v.streamOffset);
      int32_t n = 0;
      if (rt == RecordType::ObjectNullMultiple256) {
        uint8_t b = 0;
        if (!in_.U8(b, "a null run")) return false;
        n = b;
      } else if (!in_.I32(n, "a null run")) {
        return false;
      }
      const Frame& f = stack_.back();
      // The sign is tested first so that the unsigned conversion is sound. A run may fill the
      // array exactly but not pass its end: with total 5 and next 2, a run of 3 is accepted and 4
      // fails.
      if (n <= 0 || uint64_t(n) > f.total - f.next)
        return in_.Fail("a run of " + Num(n) + " nulls where " + Num(int64_t(f.total - f.next)) +
                            " elements remain",
                        v.streamOffset);
      // A run is stored as one Value, yet uses up `count` slots. In an array of 5 at slot 1, a run
      // of 3 adds one entry and moves `next` to 4, so an array's `values` can be shorter than its
      // `length`.
      v.kind = Value::Kind::NullRun;
      v.count = uint32_t(n);
      advance = uint64_t(n);
      break;
    }
    case RecordType::MemberPrimitiveTyped: {
      if (!AllowedInSlot(type.binaryType, rt))
        return in_.Fail("a boxed primitive in a slot declared " + TypeText(type), v.streamOffset);
      PrimitiveType p{};
      if (!ReadPrimitiveTypeCode(p, "a boxed primitive") || !ReadPrimitive(p, v, "a boxed primitive")) return false;
      break;
    }
    default: {
      if (!AllowedInSlot(type.binaryType, rt)) {
        // These codes name no record type, so they get their own message instead of being looked
        // up by name for the slot error.
        if (code > 22 || (code >= 18 && code <= 20)) return in_.Fail("unknown record type " + Num(code), v.streamOffset);
        return in_.Fail("a " + std::string(RecordTypeName(rt)) + " record in a slot declared " + TypeText(type),
                        v.streamOffset);
      }
      int32_t id = 0;
      // Objects are appended by ReadObjectRecord; their frame is pushed last, after
      // the parent's slot is filled, so the parent resumes at its next slot.
      if (!ReadObjectRecord(code, v.streamOffset, id, childFrame)) return false;
      v.kind = Value::Kind::Reference;
      v.inlineRecord = true;
      v.id = id;
    }
  }
  // A child frame, if any, sits on top of the parent's: fill the parent below it.
  Frame& parentFrame = stack_[stack_.size() - (childFrame ? 2 : 1)];
  // Objects are reached through the index again because the child may have moved the vector. The
  // slot is filled before any of the child's own slots are read, so entries keep stream order.
  doc_.objects_[parent].values.push_back(v);
  parentFrame.next += advance;
  return true;
}

// Zero is refused for each record that declares an id, matching the refusal of id 0 in the header
// and in member references.
bool Reader::ReadObjectId(int32_t& id, std::string_view what) {
  size_t at = in_.Offset();
  if (!in_.I32(id, what)) return false;
  if (id == 0) return in_.Fail(std::string(what) + " has id 0", at);
  return true;
}

// Returns the object's index in objects_. On a duplicate id it records the failure and returns 0,
// which is also a valid index, so callers must test Failed() before relying on the result.
// Libraries share this id space with objects.
uint32_t Reader::Register(Object object, size_t at) {
  object.streamOffset = at;
  // The index is taken before the append, so it equals the position the object is about to get.
  auto [it, fresh] = doc_.index_.emplace(object.id, uint32_t(doc_.objects_.size()));
  if (!fresh) {
    in_.Fail("id " + Num(object.id) + " is used twice (first by the record at byte " +
                 Num(int64_t(doc_.objects_[it->second].streamOffset)) + ")",
             at);
    return 0;
  }
  doc_.objects_.push_back(std::move(object));
  return it->second;
}

bool Reader::PushFrame(uint32_t object, uint64_t total, bool isClass) {
  // An empty object has nothing to fill and gets no frame. Callers set hasFrame by the same test;
  // if the two disagreed, ReadSlot would advance the wrong frame.
  if (total == 0) return true;
  if (stack_.size() >= limits_.maxDepth)
    return in_.Fail("objects nested more than " + Num(int64_t(limits_.maxDepth)) + " deep");
  stack_.push_back(Frame{object, 0, total, isClass});
  return true;
}

// Reads one object's record up to its slots, registers it and pushes a frame if it has any.
// `hasFrame` tells ReadSlot whether the parent is now second from the top. Strings and packed
// primitive arrays are complete on return.
bool Reader::ReadObjectRecord(uint8_t code, size_t at, int32_t& id, bool& hasFrame) {
  hasFrame = false;
  auto type = RecordType(code);
  switch (type) {
    case RecordType::ClassWithId:
    case RecordType::SystemClassWithMembers:
    case RecordType::ClassWithMembers:
    case RecordType::SystemClassWithMembersAndTypes:
    case RecordType::ClassWithMembersAndTypes: {
      bool ok = type == RecordType::ClassWithId ? ReadClassWithId(at, id) : ReadClassRecord(type, at, id);
      if (!ok) return false;
      // Relies on the class readers registering their object as the last thing they append, so the
      // newest entry is the one just read.
      uint32_t index = uint32_t(doc_.objects_.size() - 1);
      uint64_t members = doc_.classes_[doc_.objects_[index].classIndex].memberNames.size();
      hasFrame = members > 0;
      return PushFrame(index, members, true);
    }
    case RecordType::BinaryObjectString: return ReadString(at, id);
    case RecordType::ArraySinglePrimitive: return ReadArraySinglePrimitive(at, id);
    case RecordType::ArraySingleObject:
    case RecordType::ArraySingleString: {
      if (!ReadArraySingle(type, at, id)) return false;
      uint32_t index = uint32_t(doc_.objects_.size() - 1);
      hasFrame = doc_.objects_[index].length > 0;
      return PushFrame(index, doc_.objects_[index].length, false);
    }
    case RecordType::BinaryArray: return ReadBinaryArray(at, id, hasFrame);
    default: return in_.Fail("record type " + Num(code) + " is not an object", at);
  }
}

bool Reader::ReadClassRecord(RecordType type, size_t at, int32_t& id) {
  ClassInfo info;
  info.system = type == RecordType::SystemClassWithMembers || type == RecordType::SystemClassWithMembersAndTypes;
  info.hasTypes = type == RecordType::SystemClassWithMembersAndTypes || type == RecordType::ClassWithMembersAndTypes;
  if (!ReadObjectId(id, "a class record")) return false;
  info.metadataId = id;
  if (!in_.LengthPrefixedString(info.name, limits_.maxNameBytes, "a class name")) return false;
  size_t countAt = in_.Offset();
  int32_t count = 0;
  if (!in_.I32(count, "a member count")) return false;
  // Each member name takes at least its length byte, so a count above the bytes remaining cannot
  // be honest. Checking it here keeps a tiny stream from causing a huge reserve below.
  if (count < 0 || size_t(count) > limits_.maxMembers || size_t(count) > in_.Remaining())
    return in_.Fail("class " + info.name + " declares " + Num(count) + " members", countAt);
  std::set<std::string, std::less<>> seen;
  info.memberNames.reserve(size_t(count));
  for (int32_t i = 0; i < count; ++i) {
    size_t nameAt = in_.Offset();
    std::string name;
    if (!in_.LengthPrefixedString(name, limits_.maxNameBytes, "a member name")) return false;
    if (!seen.insert(name).second)
      return in_.Fail("class " + info.name + " names member '" + name + "' twice", nameAt);
    info.memberNames.push_back(std::move(name));
  }
  if (info.hasTypes) {
    if (!ReadMemberTypes(info)) return false;
  } else {
    // Default entries keep memberTypes the same length as memberNames, with each slot treated as
    // Object.
    info.memberTypes.assign(size_t(count), MemberType{});
  }
  // The library id comes after the member types in the stream, so it can only be read now. System
  // classes have none.
  if (!info.system && !in_.I32(info.libraryId, "a library id")) return false;
  Object o;
  o.kind = ObjectKind::Class;
  o.id = id;
  o.classIndex = uint32_t(doc_.classes_.size());
  o.values.reserve(size_t(count));
  // The class is stored before its object is registered, and both before any member is read. A
  // nested ClassWithId can therefore reuse the class of the object that contains it, as the nodes
  // of a linked list do.
  doc_.classes_.push_back(std::move(info));
  Register(std::move(o), at);
  return !in_.Failed();
}

bool Reader::ReadClassWithId(size_t at, int32_t& id) {
  int32_t metadataId = 0;
  if (!ReadObjectId(id, "a class record") || !in_.I32(metadataId, "a metadata id")) return false;
  // The metadata id may name any class object already registered, even one that itself came from a
  // ClassWithId, because the class index is simply copied on.
  const Object* meta = doc_.Find(metadataId);
  if (!meta || meta->kind != ObjectKind::Class)
    return in_.Fail("a class record reuses the members of id " + Num(metadataId) + ", which is no earlier class",
                    at);
  Object o;
  o.kind = ObjectKind::Class;
  o.id = id;
  o.classIndex = meta->classIndex;
  // `meta` points into objects_, which this append may reallocate, so its class index has to be
  // taken before this call.
  Register(std::move(o), at);
  return !in_.Failed();
}

bool Reader::ReadMemberTypes(ClassInfo& info) {
  size_t n = info.memberNames.size();
  info.memberTypes.resize(n);
  // The stream holds the type codes of all members first and their extra details afterwards, so
  // two passes are needed. Joining the loops would read a detail byte as the next member's code.
  for (size_t i = 0; i < n; ++i) {
    size_t at = in_.Offset();
    uint8_t b = 0;
    if (!in_.U8(b, "a member type")) return false;
    if (b > 7) return in_.Fail("member '" + info.memberNames[i] + "' has unknown type code " + Num(b), at);
    info.memberTypes[i].binaryType = BinaryType(b);
  }
  for (size_t i = 0; i < n; ++i)
    if (!ReadAdditionalInfo(info.memberTypes[i], "the type of member '" + info.memberNames[i] + "'")) return false;
  return true;
}

bool Reader::ReadAdditionalInfo(MemberType& type, std::string_view what) {
  switch (type.binaryType) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray: return ReadPrimitiveTypeCode(type.primitive, what);
    case BinaryType::SystemClass: return in_.LengthPrefixedString(type.className, limits_.maxNameBytes, what);
    case BinaryType::Class:
      return in_.LengthPrefixedString(type.className, limits_.maxNameBytes, what) &&
             in_.I32(type.libraryId, what);
    // The remaining types carry no extra data, so nothing is consumed.
    default: return true;
  }
}

bool Reader::ReadPrimitiveTypeCode(PrimitiveType& type, std::string_view what) {
  size_t at = in_.Offset();
  uint8_t b = 0;
  if (!in_.U8(b, what)) return false;
  if (!IsObjectPrimitive(b)) return in_.Fail(std::string(what) + ": unknown primitive type " + Num(b), at);
  type = PrimitiveType(b);
  return true;
}

// Fixed-size values end up in `bits`; Char and Decimal only record where their text lies in the
// buffer. ReadPackedElements and SkipValueWithCode also use this with a scratch value, purely to
// check and step over input.
bool Reader::ReadPrimitive(PrimitiveType type, Value& v, std::string_view what) {
  v.kind = Value::Kind::Primitive;
  v.primitive = type;
  size_t at = in_.Offset();
  if (type == PrimitiveType::Char) {
    v.textOffset = uint32_t(at);
    if (!in_.Char(what)) return false;
    v.textSize = uint32_t(in_.Offset() - at);
    return true;
  }
  if (type == PrimitiveType::Decimal) {
    std::string text;
    if (!in_.LengthPrefixedString(text, kMaxDecimalText, what)) return false;
    if (!IsDecimalText(text)) return in_.Fail(std::string(what) + ": '" + text + "' is not a decimal number", at);
    v.textSize = uint32_t(text.size());
    // Counting back from the end skips the length prefix whatever its size. For "1.5" starting at
    // byte 100, the prefix is at 100, the cursor stops at 104, and 104 - 3 gives 101.
    v.textOffset = uint32_t(in_.Offset() - text.size());
    return true;
  }
  size_t size = FixedPrimitiveSize(type);
  if (size == 0) return in_.Fail(std::string(what) + ": primitive type " + Num(int(type)) + " has no value", at);
  if (!in_.Bits(size, v.bits, what)) return false;
  // Any nonzero byte becomes 1, so a stored 2 reads as true and still compares equal to other true
  // values.
  if (type == PrimitiveType::Boolean) v.bits = v.bits != 0;
  // Only the low 62 bits are compared with the tick limit. The top two are masked out for the test
  // but stay in `v.bits`.
  if (type == PrimitiveType::DateTime && (v.bits & 0x3FFFFFFFFFFFFFFFULL) > kMaxDateTimeTicks)
    return in_.Fail(std::string(what) + ": a DateTime past the year 9999", at);
  return true;
}

bool Reader::ReadPackedElements(Object& array, PrimitiveType type, uint64_t count) {
  size_t start = in_.Offset();
  size_t size = FixedPrimitiveSize(type);
  // Elements without a fixed size are counted as at least one byte each. This rejects an
  // impossible count before the loop: 1000 Int32 elements need 4000 bytes, while 1000 Char
  // elements need at least 1000.
  uint64_t minBytes = size ? count * size : count;  // count <= 2^31, no overflow
  if (minBytes > in_.Remaining())
    return in_.Fail("an array of " + Num(int64_t(count)) + " " + std::string(PrimitiveTypeName(type)) + " needs " +
                    Num(int64_t(minBytes)) + " bytes, only " + Num(int64_t(in_.Remaining())) + " remain");
  // Char and Decimal vary in length and DateTime has a range limit, so these are walked one by
  // one. Other types are skipped as a block, having no per-element check here.
  if (type == PrimitiveType::Char || type == PrimitiveType::Decimal || type == PrimitiveType::DateTime) {
    Value scratch;
    for (uint64_t i = 0; i < count; ++i)
      if (!ReadPrimitive(type, scratch, "an array element")) return false;
  } else if (!in_.Skip(size_t(minBytes), "an array")) {
    return false;
  }
  // The elements stay in the document's buffer and only their position is kept. The size comes
  // from the cursor, so it is also right for variable-length elements.
  array.dataOffset = uint32_t(start);
  array.dataSize = uint32_t(in_.Offset() - start);
  return true;
}

bool Reader::ReadArraySinglePrimitive(size_t at, int32_t& id) {
  int32_t length = 0;
  Object o;
  o.kind = ObjectKind::PrimitiveArray;
  if (!ReadObjectId(id, "an array") || !in_.I32(length, "an array length")) return false;
  if (length < 0) return in_.Fail("an array of negative length " + Num(length), at);
  o.id = id;
  o.length = uint64_t(length);
  o.elementType.binaryType = BinaryType::Primitive;
  if (!ReadPrimitiveTypeCode(o.elementType.primitive, "an array's element type")) return false;
  if (!ReadPackedElements(o, o.elementType.primitive, o.length)) return false;
  Register(std::move(o), at);
  return !in_.Failed();
}

// Reads just the head of the array. ReadObjectRecord pushes the frame afterwards, and ReadSlot
// then reads the elements.
bool Reader::ReadArraySingle(RecordType type, size_t at, int32_t& id) {
  int32_t length = 0;
  if (!ReadObjectId(id, "an array") || !in_.I32(length, "an array length")) return false;
  if (length < 0) return in_.Fail("an array of negative length " + Num(length), at);
  Object o;
  o.kind = type == RecordType::ArraySingleString ? ObjectKind::StringArray : ObjectKind::ObjectArray;
  o.id = id;
  o.length = uint64_t(length);
  o.elementType.binaryType = type == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
  Register(std::move(o), at);
  return !in_.Failed();
}

bool Reader::ReadBinaryArray(size_t at, int32_t& id, bool& hasFrame) {
  uint8_t arrayType = 0;
  int32_t rank = 0;
  if (!ReadObjectId(id, "an array") || !in_.U8(arrayType, "an array kind")) return false;
  if (arrayType > 5) return in_.Fail("unknown array kind " + Num(arrayType), at);
  size_t rankAt = in_.Offset();
  if (!in_.I32(rank, "an array rank")) return false;
  // Only the two rectangular kinds may have more than one dimension; the others must have rank 1.
  if (rank < 1 || rank > 32 || (arrayType != uint8_t(BinaryArrayType::Rectangular) &&
                                arrayType != uint8_t(BinaryArrayType::RectangularOffset) && rank != 1))
    return in_.Fail("an array of rank " + Num(rank), rankAt);
  Object o;
  o.kind = ObjectKind::BinaryArray;
  o.id = id;
  uint64_t total = 1;
  for (int32_t i = 0; i < rank; ++i) {
    int32_t n = 0;
    size_t lenAt = in_.Offset();
    if (!in_.I32(n, "an array length")) return false;
    if (n < 0) return in_.Fail("an array of negative length " + Num(n), lenAt);
    // The running total was at most 2^31 - 1 and so is the new length, so the product fits in 64
    // bits and can be tested afterwards. Lengths 3 and 4 give 12; a zero length makes the total 0,
    // but later lengths are still read.
    total = total * uint64_t(n);
    if (total > kMaxArrayElements) return in_.Fail("an array of more than 2^31 elements", lenAt);
    o.lengths.push_back(n);
  }
  // The kinds with offsets carry one int32 lower bound per dimension. They are stepped over to
  // reach the element type and not kept. The comparison depends on the offset kinds having the
  // highest codes.
  if (arrayType >= uint8_t(BinaryArrayType::SingleOffset) && !in_.Skip(4 * size_t(rank), "array lower bounds"))
    return false;
  size_t typeAt = in_.Offset();
  uint8_t b = 0;
  if (!in_.U8(b, "an array's element type")) return false;
  if (b > 7) return in_.Fail("unknown element type code " + Num(b), typeAt);
  o.elementType.binaryType = BinaryType(b);
  if (!ReadAdditionalInfo(o.elementType, "an array's element type")) return false;
  o.length = total;
  bool packed = o.elementType.binaryType == BinaryType::Primitive;
  // Primitive elements follow the head directly and are consumed here, so such an array never gets
  // a frame. Other elements are records and go through ReadSlot.
  if (packed && !ReadPackedElements(o, o.elementType.primitive, total)) return false;
  uint32_t index = Register(std::move(o), at);
  // Must come before the push: after a duplicate id the index is 0, and a frame for it would fill
  // another object's slots.
  if (in_.Failed()) return false;
  hasFrame = !packed && total > 0;
  return packed || PushFrame(index, total, false);
}

bool Reader::ReadLibrary(size_t at) {
  Object o;
  o.kind = ObjectKind::Library;
  if (!ReadObjectId(o.id, "a library record")) return false;
  if (!in_.LengthPrefixedString(o.text, limits_.maxNameBytes, "a library name")) return false;
  Register(std::move(o), at);
  return !in_.Failed();
}

bool Reader::ReadString(size_t at, int32_t& id) {
  Object o;
  o.kind = ObjectKind::String;
  // The bytes remaining serve as the size limit, so a string's declared length cannot exceed the
  // stream, and there is no separate cap as there is for names.
  if (!ReadObjectId(id, "a string") || !in_.LengthPrefixedString(o.text, in_.Remaining(), "a string")) return false;
  o.id = id;
  Register(std::move(o), at);
  return !in_.Failed();
}

// Steps over a value preceded by its type code, still checking its form. String is handled first
// since it is valid in both modes; Null is refused when `stringOnly` is set and otherwise has no
// bytes after its code.
bool Reader::SkipValueWithCode(bool stringOnly) {
  PrimitiveType p{};
  size_t at = in_.Offset();
  uint8_t b = 0;
  if (!in_.U8(b, "a message value")) return false;
  if (b == uint8_t(PrimitiveType::String)) {
    std::string s;
    return in_.LengthPrefixedString(s, in_.Remaining(), "a message string");
  }
  if (stringOnly) return in_.Fail("a message string with type code " + Num(b), at);
  if (b == uint8_t(PrimitiveType::Null)) return true;
  if (!IsObjectPrimitive(b)) return in_.Fail("a message value of unknown type " + Num(b), at);
  p = PrimitiveType(b);
  Value scratch;
  return ReadPrimitive(p, scratch, "a message value");
}

// Method messages are parsed only to find where they end; nothing is stored. The parts follow in
// fixed order: two strings for a call, or an optional return value for a return, then the optional
// context, then the optional arguments.
bool Reader::SkipMethodMessage(RecordType type) {
  enum : int32_t { kArgsInline = 0x2, kContextInline = 0x20, kReturnValueInline = 0x800 };
  int32_t flags = 0;
  if (!in_.I32(flags, "message flags")) return false;
  if (type == RecordType::MethodCall) {
    if (!SkipValueWithCode(true) || !SkipValueWithCode(true)) return false;
  } else if ((flags & kReturnValueInline) && !SkipValueWithCode(false)) {
    return false;
  }
  if ((flags & kContextInline) && !SkipValueWithCode(true)) return false;
  if (flags & kArgsInline) {
    size_t at = in_.Offset();
    int32_t n = 0;
    if (!in_.I32(n, "a message argument count")) return false;
    // Each argument takes at least its type code byte, so a count above the bytes remaining is
    // refused before the loop.
    if (n < 0 || size_t(n) > in_.Remaining()) return in_.Fail("a message with " + Num(n) + " arguments", at);
    for (int32_t i = 0; i < n; ++i)
      if (!SkipValueWithCode(false)) return false;
  }
  return true;
}

}  // namespace sf::nrbf
