#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/nrbf/NrbfTypes.h"

namespace sf::nrbf {

/// A member of a class to be written: its name and its value. Arrays are not copied;
/// they must outlive the write.
struct MemberValue {
  using Data = std::variant<double, int32_t, bool, std::string_view, const std::vector<int32_t>*,
                            const std::vector<double>*, const std::vector<bool>*>;
  std::string_view name;
  Data value;
};

/// Writes [MS-NRBF] records into a byte buffer, one call per record or value.
/// It checks nothing: the caller lays the records out (see WriteClassStream).
class Writer {
 public:
  struct MemberDecl {
    std::string_view name;
    BinaryType type;
    PrimitiveType primitive = PrimitiveType::None;
    std::string_view className = {};  ///< SystemClass and Class
    int32_t libraryId = 0;            ///< Class
  };

  explicit Writer(size_t reserve = 0) { bytes_.reserve(reserve); }

  void Header(int32_t rootId, int32_t headerId = -1);
  void Library(int32_t id, std::string_view name);
  void ClassWithMembersAndTypes(int32_t id, std::string_view className, std::span<const MemberDecl> members,
                                int32_t libraryId);
  void Double(double v);
  void Int32(int32_t v);
  void Bool(bool v) { bytes_.push_back(v ? 1 : 0); }
  void MemberReference(int32_t id);
  void Null() { Record(RecordType::ObjectNull); }
  void String(int32_t id, std::string_view utf8);
  void Array(int32_t id, std::span<const int32_t> values);
  void Array(int32_t id, std::span<const double> values);
  void Array(int32_t id, const std::vector<bool>& values);
  void MessageEnd() { Record(RecordType::MessageEnd); }

  std::vector<uint8_t>& Bytes() { return bytes_; }

 private:
  void Record(RecordType type) { bytes_.push_back(uint8_t(type)); }
  void U32(uint32_t v);
  void U64(uint64_t v);
  void LengthPrefixed(std::string_view s);
  void ArrayHead(int32_t id, size_t length, PrimitiveType type);

  std::vector<uint8_t> bytes_;
};

/// The stream of one object of class `className` from library `libraryName`, laid out
/// as BinaryFormatter does: header (root 1), library (id 2), the class record with its
/// member names and types, the member values in order (primitives inline, each string
/// inline as a string record, each array as a member reference), then the arrays in id
/// order and the message end. Ids 3 on go to the strings and arrays in member order.
/// Fails only for a string that is not valid UTF-8.
Result<std::vector<uint8_t>> WriteClassStream(std::string_view libraryName, std::string_view className,
                                              std::span<const MemberValue> members);

}  // namespace sf::nrbf
