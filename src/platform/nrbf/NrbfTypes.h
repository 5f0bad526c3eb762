#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// The [MS-NRBF] binary object format (the stream of .NET's BinaryFormatter): its
/// enumerations and the error a codec reports. Everything on the wire is little-endian.
namespace sf::nrbf {

enum class RecordType : uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
  MethodCall = 21,
  MethodReturn = 22,
};

enum class BinaryType : uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

enum class PrimitiveType : uint8_t {
  None = 0,  ///< not a wire value: "no primitive type"
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,    ///< only in remoting messages
  String = 18,  ///< only in remoting messages
};

enum class BinaryArrayType : uint8_t {
  Single = 0,
  Jagged = 1,
  Rectangular = 2,
  SingleOffset = 3,
  JaggedOffset = 4,
  RectangularOffset = 5,
};

/// True for the primitive types that may appear in objects (not the remoting-only ones).
constexpr bool IsObjectPrimitive(uint8_t code) { return (code >= 1 && code <= 16 && code != 4); }
/// Wire size of a fixed-size primitive; 0 for Char and Decimal, whose size varies.
size_t FixedPrimitiveSize(PrimitiveType type);
std::string_view RecordTypeName(RecordType type);
std::string_view PrimitiveTypeName(PrimitiveType type);
std::string_view BinaryTypeName(BinaryType type);

/// What went wrong and where: `offset` is the byte of the stream at which the fault
/// was found (0 when it concerns the stream as a whole).
struct Error {
  std::string what;
  size_t offset = 0;
  /// "byte 123: what".
  std::string Message() const;
};

/// A value or the error that prevented it; never throws.
template <class T>
struct Result {
  std::optional<T> value;
  Error error;
  static Result Ok(T v) { return Result{std::move(v), {}}; }
  static Result Fail(Error e) { return Result{std::nullopt, std::move(e)}; }
  explicit operator bool() const { return value.has_value(); }
};

}  // namespace sf::nrbf
