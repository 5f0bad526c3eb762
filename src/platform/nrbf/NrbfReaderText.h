#pragma once
// The texts the reader's error messages are made of.
#include <cstdint>
#include <string>

#include "platform/nrbf/NrbfDocument.h"

namespace sf::nrbf {

inline std::string Num(int64_t v) { return std::to_string(v); }

/// A declared member type as an error message names it.
inline std::string TypeText(const MemberType& t) {
  switch (t.binaryType) {
    case BinaryType::Primitive: return std::string(PrimitiveTypeName(t.primitive));
    case BinaryType::PrimitiveArray: return std::string(PrimitiveTypeName(t.primitive)) + "[]";
    case BinaryType::SystemClass:
    case BinaryType::Class: return "class " + t.className;
    default: return std::string(BinaryTypeName(t.binaryType));
  }
}

}  // namespace sf::nrbf
