/*
 * Answers lookups on a parsed stream. Objects are found by id through the index, while text and
 * packed arrays are views into the document's own bytes, so they must not outlive it.
 */
#include "platform/nrbf/NrbfDocument.h"

#include <cstring>

namespace sf::nrbf {

double Value::AsDouble() const {
  double d = 0;
  // Copies the bit pattern without converting the number, so it is meaningful only for a Double
  // value.
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

int ClassInfo::Find(std::string_view name) const {
  for (size_t i = 0; i < memberNames.size(); ++i)
    if (memberNames[i] == name) return int(i);
  return -1;
}

std::string_view ObjectKindName(ObjectKind kind) {
  switch (kind) {
    case ObjectKind::Library: return "library";
    case ObjectKind::Class: return "class object";
    case ObjectKind::String: return "string";
    case ObjectKind::PrimitiveArray: return "primitive array";
    case ObjectKind::ObjectArray: return "object array";
    case ObjectKind::StringArray: return "string array";
    case ObjectKind::BinaryArray: return "array";
  }
  return "unknown";
}

const Object* Document::Find(int32_t id) const {
  auto it = index_.find(id);
  return it == index_.end() ? nullptr : &objects_[it->second];
}

const Object* Document::Target(const Value& value) const {
  return value.kind == Value::Kind::Reference ? Find(value.id) : nullptr;
}

std::span<const uint8_t> Document::Data(const Object& array) const {
  return std::span<const uint8_t>(bytes_).subspan(array.dataOffset, array.dataSize);
}

std::string_view Document::Text(const Value& value) const {
  return std::string_view(reinterpret_cast<const char*>(bytes_.data()) + value.textOffset, value.textSize);
}

uint64_t Document::ElementBits(const Object& array, uint64_t i) const {
  size_t size = FixedPrimitiveSize(array.elementType.primitive);
  if (size == 0 || i >= array.length) return 0;
  // Elements are packed without gaps: with 4-byte elements, number 2 starts 8 bytes after
  // dataOffset. They are put together byte by byte, so neither alignment nor the machine's byte
  // order matters.
  const uint8_t* p = bytes_.data() + array.dataOffset + i * size;
  uint64_t v = 0;
  for (size_t k = 0; k < size; ++k) v |= uint64_t(p[k]) << (8 * k);
  if (array.elementType.primitive == PrimitiveType::Boolean) v = v != 0;
  return v;
}

}  // namespace sf::nrbf
