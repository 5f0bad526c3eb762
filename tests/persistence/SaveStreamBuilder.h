#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "persistence/SaveData.h"
#include "platform/nrbf/NrbfWriter.h"

namespace sf::test {

/// Hand-lays a SaveData stream with the liberties the format allows (member order, id
/// numbering, arrays before the class, the string by reference, extra members) or with
/// one member's declaration and value replaced, for the reader's tests.
struct SaveStreamOptions {
  std::string library = "Other.Assembly, Version=2.3.4.5, Culture=neutral, PublicKeyToken=null";
  std::string className = "SaveData";
  bool reverseOrder = false;
  bool arraysFirst = false;        ///< array records before the class record
  bool stringByReference = false;  ///< curDateTime as a reference to a later string record
  bool libraryLast = false;        ///< the library record just before the message end
  /// Maps the writer's ids (root 1, library 2, then 3.. for arrays and the string in
  /// member order) to the ids written.
  std::function<int32_t(int32_t)> ids = [](int32_t id) { return id; };
  struct Replacement {
    nrbf::Writer::MemberDecl decl;
    std::function<void(nrbf::Writer&)> value;
  };
  /// By member name: another declaration and value (its array record is still written).
  std::map<std::string, Replacement> replace;
  /// Extra members after the record's own (names must differ from them).
  std::vector<std::pair<std::string, Replacement>> extras;
  /// Extra top-level records written after the class record.
  std::function<void(nrbf::Writer&)> extraRecords;
};

inline std::vector<uint8_t> BuildSaveStream(const SaveData& data, const SaveStreamOptions& o) {
  using nrbf::BinaryType;
  using nrbf::PrimitiveType;
  auto members = SaveData::Members();
  std::vector<size_t> order;
  for (size_t i = 0; i < members.size(); ++i) order.push_back(o.reverseOrder ? members.size() - 1 - i : i);

  // Logical ids in declaration order, as BinaryFormatter hands them out.
  std::map<size_t, int32_t> objectId;
  int32_t next = 3;
  for (size_t i : order)
    if (!std::holds_alternative<double SaveData::*>(members[i].field) &&
        !std::holds_alternative<int32_t SaveData::*>(members[i].field) &&
        !std::holds_alternative<bool SaveData::*>(members[i].field))
      objectId[i] = o.ids(next++);
  const int32_t root = o.ids(1), lib = o.ids(2);

  std::vector<nrbf::Writer::MemberDecl> decls;
  std::vector<std::string> names;  // keeps extra names alive
  for (size_t i : order) {
    auto it = o.replace.find(std::string(members[i].name));
    nrbf::Writer::MemberDecl d{members[i].name, BinaryType::Primitive};
    std::visit(
        [&](auto field) {
          using F = std::remove_cvref_t<decltype(data.*field)>;
          if constexpr (std::is_same_v<F, double>) d.primitive = PrimitiveType::Double;
          if constexpr (std::is_same_v<F, int32_t>) d.primitive = PrimitiveType::Int32;
          if constexpr (std::is_same_v<F, bool>) d.primitive = PrimitiveType::Boolean;
          if constexpr (std::is_same_v<F, std::string>) d.type = BinaryType::String;
          if constexpr (std::is_same_v<F, std::vector<int32_t>>) d = {d.name, BinaryType::PrimitiveArray, PrimitiveType::Int32};
          if constexpr (std::is_same_v<F, std::vector<bool>>) d = {d.name, BinaryType::PrimitiveArray, PrimitiveType::Boolean};
          if constexpr (std::is_same_v<F, std::vector<double>>) d = {d.name, BinaryType::PrimitiveArray, PrimitiveType::Double};
        },
        members[i].field);
    if (it != o.replace.end()) d = {members[i].name, it->second.decl.type, it->second.decl.primitive};
    decls.push_back(d);
  }
  for (const auto& [name, r] : o.extras) {
    decls.push_back(r.decl);
    decls.back().name = name;
  }

  nrbf::Writer w;
  auto writeArrays = [&] {
    // Plain variables, not a structured binding: the browser build's clang 14 cannot
    // capture a binding in the lambda.
    for (const auto& entry : objectId) {
      const size_t i = entry.first;
      const int32_t id = entry.second;
      std::visit(
          [&](auto field) {
            const auto& v = data.*field;
            using F = std::remove_cvref_t<decltype(v)>;
            if constexpr (std::is_same_v<F, std::vector<int32_t>>) w.Array(id, std::span<const int32_t>(v));
            if constexpr (std::is_same_v<F, std::vector<double>>) w.Array(id, std::span<const double>(v));
            if constexpr (std::is_same_v<F, std::vector<bool>>) w.Array(id, v);
          },
          members[i].field);
    }
  };
  w.Header(root);
  if (!o.libraryLast) w.Library(lib, o.library);
  if (o.arraysFirst) writeArrays();
  w.ClassWithMembersAndTypes(root, o.className, decls, lib);
  for (size_t i : order) {
    auto it = o.replace.find(std::string(members[i].name));
    if (it != o.replace.end()) {
      it->second.value(w);
      continue;
    }
    std::visit(
        [&](auto field) {
          const auto& v = data.*field;
          using F = std::remove_cvref_t<decltype(v)>;
          if constexpr (std::is_same_v<F, double>) w.Double(v);
          if constexpr (std::is_same_v<F, int32_t>) w.Int32(v);
          if constexpr (std::is_same_v<F, bool>) w.Bool(v);
          if constexpr (std::is_same_v<F, std::string>) {
            if (o.stringByReference) w.MemberReference(objectId[i]);
            else w.String(objectId[i], v);
          }
          if constexpr (!std::is_arithmetic_v<F> && !std::is_same_v<F, std::string>) w.MemberReference(objectId[i]);
        },
        members[i].field);
  }
  for (const auto& [name, r] : o.extras) r.value(w);
  if (o.extraRecords) o.extraRecords(w);
  if (!o.arraysFirst) writeArrays();
  if (o.stringByReference) {
    for (auto& [i, id] : objectId)
      if (std::holds_alternative<std::string SaveData::*>(members[i].field)) w.String(id, data.curDateTime);
  }
  if (o.libraryLast) w.Library(lib, o.library);
  w.MessageEnd();
  return w.Bytes();
}

}  // namespace sf::test
