/*
 * Builds a binary object stream in memory by appending bytes, with no seeking back or patching.
 * The Writer methods each append one record or bare value, so the order of calls is the layout.
 * WriteClassStream supplies that order for a single object: it declares the members, writes their
 * values in the same sequence, and holds arrays back until the object is complete. Ids tie the
 * pieces together, since a reference written among the values is matched later by the array
 * carrying the same id.
 */
#include "platform/nrbf/NrbfWriter.h"

#include <cstring>

#include "platform/nrbf/ByteReader.h"

namespace sf::nrbf {

// Shifting takes the low byte first, so the output is little-endian whatever the host's byte
// order.
void Writer::U32(uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes_.push_back(uint8_t(v >> (8 * i)));
}

void Writer::U64(uint64_t v) {
  for (int i = 0; i < 8; ++i) bytes_.push_back(uint8_t(v >> (8 * i)));
}

// The length goes out seven bits at a time, lowest group first, with the high bit set while more
// follow: 300 becomes AC 02. The do-while makes an empty string still write its single 0 length
// byte. The length counts bytes, not characters.
void Writer::LengthPrefixed(std::string_view s) {
  uint32_t n = uint32_t(s.size());
  do {
    uint8_t b = n & 0x7F;
    n >>= 7;
    bytes_.push_back(n ? (b | 0x80) : b);
  } while (n);
  bytes_.insert(bytes_.end(), s.begin(), s.end());
}

void Writer::Header(int32_t rootId, int32_t headerId) {
  Record(RecordType::SerializedStreamHeader);
  Int32(rootId);
  Int32(headerId);
  Int32(1);
  Int32(0);
}

void Writer::Library(int32_t id, std::string_view name) {
  Record(RecordType::BinaryLibrary);
  Int32(id);
  LengthPrefixed(name);
}

void Writer::ClassWithMembersAndTypes(int32_t id, std::string_view className, std::span<const MemberDecl> members,
                                      int32_t libraryId) {
  Record(RecordType::ClassWithMembersAndTypes);
  Int32(id);
  LengthPrefixed(className);
  Int32(int32_t(members.size()));
  // Names, type bytes and extra type details form three separate runs, each in member order, so
  // these loops can't be merged.
  for (const auto& m : members) LengthPrefixed(m.name);
  for (const auto& m : members) bytes_.push_back(uint8_t(m.type));
  for (const auto& m : members) {
    // Only these types carry extra details; a String member adds nothing here.
    if (m.type == BinaryType::Primitive || m.type == BinaryType::PrimitiveArray) bytes_.push_back(uint8_t(m.primitive));
    if (m.type == BinaryType::SystemClass || m.type == BinaryType::Class) LengthPrefixed(m.className);
    if (m.type == BinaryType::Class) Int32(m.libraryId);
  }
  Int32(libraryId);
}

void Writer::Double(double v) {
  uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  U64(bits);
}

void Writer::Int32(int32_t v) { U32(uint32_t(v)); }

void Writer::MemberReference(int32_t id) {
  Record(RecordType::MemberReference);
  Int32(id);
}

void Writer::String(int32_t id, std::string_view utf8) {
  Record(RecordType::BinaryObjectString);
  Int32(id);
  LengthPrefixed(utf8);
}

// Elements must follow at once as bare values, exactly `length` of them, because they have no
// records of their own.
void Writer::ArrayHead(int32_t id, size_t length, PrimitiveType type) {
  Record(RecordType::ArraySinglePrimitive);
  Int32(id);
  Int32(int32_t(length));
  bytes_.push_back(uint8_t(type));
}

void Writer::Array(int32_t id, std::span<const int32_t> values) {
  ArrayHead(id, values.size(), PrimitiveType::Int32);
  for (int32_t v : values) Int32(v);
}

void Writer::Array(int32_t id, std::span<const double> values) {
  ArrayHead(id, values.size(), PrimitiveType::Double);
  for (double v : values) Double(v);
}

// A vector<bool> has no contiguous bools to view as a span, hence the separate overload; each
// element takes a whole byte.
void Writer::Array(int32_t id, const std::vector<bool>& values) {
  ArrayHead(id, values.size(), PrimitiveType::Boolean);
  for (bool v : values) Bool(v);
}

namespace {

// The overload chosen by the variant's alternative fixes the declared type; array pointers are not
// followed here.
Writer::MemberDecl Declare(const MemberValue& m) {
  struct {
    std::string_view name;
    Writer::MemberDecl operator()(double) const { return {name, BinaryType::Primitive, PrimitiveType::Double}; }
    Writer::MemberDecl operator()(int32_t) const { return {name, BinaryType::Primitive, PrimitiveType::Int32}; }
    Writer::MemberDecl operator()(bool) const { return {name, BinaryType::Primitive, PrimitiveType::Boolean}; }
    Writer::MemberDecl operator()(std::string_view) const { return {name, BinaryType::String}; }
    Writer::MemberDecl operator()(const std::vector<int32_t>*) const {
      return {name, BinaryType::PrimitiveArray, PrimitiveType::Int32};
    }
    Writer::MemberDecl operator()(const std::vector<double>*) const {
      return {name, BinaryType::PrimitiveArray, PrimitiveType::Double};
    }
    Writer::MemberDecl operator()(const std::vector<bool>*) const {
      return {name, BinaryType::PrimitiveArray, PrimitiveType::Boolean};
    }
  } visitor{m.name};
  return std::visit(visitor, m.value);
}

}  // namespace

Result<std::vector<uint8_t>> WriteClassStream(std::string_view libraryName, std::string_view className,
                                              std::span<const MemberValue> members) {
  constexpr int32_t kRootId = 1, kLibraryId = 2;
  Writer w(2048);
  std::vector<Writer::MemberDecl> decls;
  decls.reserve(members.size());
  // Values are written without names or types, so declarations must keep the order of `members`.
  for (const auto& m : members) decls.push_back(Declare(m));
  w.Header(kRootId);
  w.Library(kLibraryId, libraryName);
  w.ClassWithMembersAndTypes(kRootId, className, decls, kLibraryId);
  int32_t nextId = kLibraryId + 1;
  std::vector<std::pair<int32_t, const MemberValue*>> deferred;
  for (const auto& m : members) {
    if (auto* d = std::get_if<double>(&m.value)) {
      w.Double(*d);
    } else if (auto* i = std::get_if<int32_t>(&m.value)) {
      w.Int32(*i);
    } else if (auto* b = std::get_if<bool>(&m.value)) {
      w.Bool(*b);
    } else if (auto* s = std::get_if<std::string_view>(&m.value)) {
      if (FindInvalidUtf8(*s) != std::string_view::npos)
        return Result<std::vector<uint8_t>>::Fail({"member '" + std::string(m.name) + "' is not valid UTF-8", 0});
      w.String(nextId++, *s);
    } else {
      // The reference uses up an id now and the array takes it later. For members double, array,
      // string, array, the ids are none, 3, 4, 5, and arrays 3 and 5 follow the object.
      w.MemberReference(nextId);
      deferred.emplace_back(nextId++, &m);
    }
  }
  // Array pointers are dereferenced here, so they must not be null; an empty array still gets its
  // record.
  for (auto& [id, m] : deferred) {
    if (auto* a = std::get_if<const std::vector<int32_t>*>(&m->value)) {
      w.Array(id, std::span<const int32_t>(**a));
    } else if (auto* d = std::get_if<const std::vector<double>*>(&m->value)) {
      w.Array(id, std::span<const double>(**d));
    } else if (auto* b = std::get_if<const std::vector<bool>*>(&m->value)) {
      w.Array(id, **b);
    }
  }
  w.MessageEnd();
  // Moves the buffer out of the local writer instead of copying it.
  return Result<std::vector<uint8_t>>::Ok(std::move(w.Bytes()));
}

}  // namespace sf::nrbf
