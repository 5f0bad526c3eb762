#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "platform/nrbf/ByteReader.h"
#include "platform/nrbf/NrbfDocument.h"

namespace sf::nrbf {

/// Parses a whole [MS-NRBF] stream into a Document, for any record type the format
/// defines (remoting messages are skipped). Built for hostile input:
/// - every read is bounds-checked and nothing is allocated from a count the remaining
///   bytes cannot back;
/// - nesting is followed with an explicit stack of bounded depth, never by recursion;
/// - ids must be unique and non-zero, references must resolve (forward or backward) to
///   an object of a kind the slot's declared type allows, strings must be strict UTF-8
///   and every enumeration value must be one the format defines.
/// Failures come back as an Error with the offset; nothing throws.
class Reader {
 public:
  struct Limits {
    size_t maxBytes = 1 << 20;
    size_t maxDepth = 64;
    size_t maxMembers = 4096;
    size_t maxNameBytes = 4096;
  };

  static Result<Document> Parse(std::span<const uint8_t> bytes, const Limits& limits);
  static Result<Document> Parse(std::span<const uint8_t> bytes) { return Parse(bytes, Limits{}); }

 private:
  /// A class whose members, or an array whose elements, are still being read.
  struct Frame {
    uint32_t object = 0;
    uint64_t next = 0, total = 0;
    bool isClass = false;
  };

  Reader(std::span<const uint8_t> bytes, const Limits& limits);
  bool Run();
  bool ReadHeader();
  bool TopLevelRecord(uint8_t code, size_t at);
  bool ReadSlot();
  const MemberType& SlotType(const Frame& frame) const;
  bool ReadObjectRecord(uint8_t code, size_t at, int32_t& id, bool& hasFrame);
  bool ReadClassRecord(RecordType type, size_t at, int32_t& id);
  bool ReadClassWithId(size_t at, int32_t& id);
  bool ReadMemberTypes(ClassInfo& info);
  bool ReadAdditionalInfo(MemberType& type, std::string_view what);
  bool ReadArraySinglePrimitive(size_t at, int32_t& id);
  bool ReadArraySingle(RecordType type, size_t at, int32_t& id);
  bool ReadBinaryArray(size_t at, int32_t& id, bool& hasFrame);
  bool ReadPackedElements(Object& array, PrimitiveType type, uint64_t count);
  bool ReadPrimitive(PrimitiveType type, Value& v, std::string_view what);
  bool ReadPrimitiveTypeCode(PrimitiveType& type, std::string_view what);
  bool ReadLibrary(size_t at);
  bool ReadString(size_t at, int32_t& id);
  bool SkipMethodMessage(RecordType type);
  bool SkipValueWithCode(bool stringOnly);
  bool ReadObjectId(int32_t& id, std::string_view what);
  uint32_t Register(Object object, size_t at);
  bool PushFrame(uint32_t object, uint64_t total, bool isClass);
  bool Resolve();
  bool CheckTarget(const Value& v, const MemberType& type, const std::string& where);

  ByteReader in_;
  Limits limits_;
  Document doc_;
  std::vector<Frame> stack_;
  bool registerFailed_ = false;
};

}  // namespace sf::nrbf
