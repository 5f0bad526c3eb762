// Valid streams laid out differently from ours (the liberties the format allows) read
// into the same record; the record's repair rule for lengths and weapon ids.
#include <gtest/gtest.h>

#include "persistence/SaveData.h"
#include "persistence/SaveDataSamples.h"
#include "persistence/SaveInteropPeer.h"
#include "persistence/SaveStreamBuilder.h"

namespace sf {
namespace {

using nrbf::BinaryType;
using nrbf::PrimitiveType;
using nrbf::Writer;
using test::BuildSaveStream;
using test::Canonical;
using test::SaveStreamOptions;
using Bytes = std::vector<uint8_t>;

// Appends to the writer's own buffer exactly as given, so the caller answers for tags, counts and
// little-endian numbers.
void Raw(Writer& w, std::initializer_list<uint8_t> bytes) { w.Bytes().insert(w.Bytes().end(), bytes); }
// The name stays empty because BuildSaveStream takes it from the key in `replace` or the first
// half of the pair in `extras`. Class name and library id keep their defaults; an entry that needs
// them sets them afterwards.
SaveStreamOptions::Replacement Member(BinaryType t, PrimitiveType p, std::function<void(Writer&)> v) {
  return {{"", t, p}, std::move(v)};
}

// `edit` changes a fresh SaveStreamOptions. `name` labels failures, and Build also compares it to
// decide whether to add bytes after the message end.
struct Variant {
  const char* name;
  std::function<void(SaveStreamOptions&)> edit;
  bool monoReads;  ///< also a stream Mono's BinaryFormatter reads (its classes exist in the peer)
};

// The id mappings must stay one-to-one, since references find their records by these numbers. Ids
// 1 (root), 2 (library) and 3 become 1007, 2007 and 3007 when sparse, -1, 2 and -3 when negative,
// and 2147483646, 2147483645 and 2147483644 when huge.
std::vector<Variant> Variants() {
  return {
      {"members in reverse order", [](auto& o) { o.reverseOrder = true; }, true},
      {"arrays before the class record", [](auto& o) { o.arraysFirst = true; }, true},
      {"the text by forward reference", [](auto& o) { o.stringByReference = true; }, true},
      {"sparse ids", [](auto& o) { o.ids = [](int32_t id) { return id * 1000 + 7; }; }, true},
      // BinaryFormatter itself gives negative ids to boxed value types; Mono's reader
      // fails on negative array ids, so it cannot vouch for these two.
      {"negative object ids", [](auto& o) { o.ids = [](int32_t id) { return id == 2 ? 2 : -id; }; }, false},
      {"a negative library id", [](auto& o) { o.ids = [](int32_t id) { return id == 2 ? -2 : id; }; }, false},
      // Valid, but Mono's reader indexes tables by id and takes seconds over these.
      {"huge ids", [](auto& o) { o.ids = [](int32_t id) { return 0x7fffffff - id; }; }, false},
      {"a namespace-qualified class", [](auto& o) { o.className = "Game.Save.SaveData"; }, false},
      {"a bare library name", [](auto& o) { o.library = "sd"; }, true},
      {"the library record last", [](auto& o) { o.libraryLast = true; }, false},
      {"trailing bytes", [](auto& o) { o.extraRecords = nullptr; o.library = "x"; }, true},
      {"extra members of every kind",
       [](auto& o) {
         // Ids 100 to 110 are written as they stand, without passing through `ids`, so they must
         // not meet the record's own, which count up from 1 here. The values only need the right
         // width, as nothing compares them: `wide` is declared Int64 but written with Double, both
         // eight bytes.
         o.extras = {
             {"wide", Member(BinaryType::Primitive, PrimitiveType::Int64, [](Writer& w) { w.Double(1); })},
             {"price", Member(BinaryType::Primitive, PrimitiveType::Decimal,
                              [](Writer& w) { Raw(w, {6, '1', '2', '.', '3', '4', '5'}); })},
             {"letter", Member(BinaryType::Primitive, PrimitiveType::Char, [](Writer& w) { Raw(w, {0xe2, 0x82, 0xac}); })},
             {"when", Member(BinaryType::Primitive, PrimitiveType::DateTime, [](Writer& w) { w.Double(0); })},
             {"boxed", Member(BinaryType::Object, PrimitiveType::None, [](Writer& w) { Raw(w, {8, 8, 7, 0, 0, 0}); })},
             {"nothing", Member(BinaryType::Object, PrimitiveType::None, [](Writer& w) { w.Null(); })},
             {"names", Member(BinaryType::StringArray, PrimitiveType::None,
                              [](Writer& w) {
                                // ["a", null x3, null x300, ref to "a"]
                                Raw(w, {17, 100, 0, 0, 0, 0x31, 1, 0, 0});
                                w.String(101, "a");
                                // Counts are little-endian: 0x2c, 1 is 44 + 256 = 300 nulls. One
                                // string, 3 nulls, 300 nulls and one reference make 305 elements,
                                // the length given above as 0x31, 1 (49 + 256).
                                Raw(w, {13, 3, 14, 0x2c, 1, 0, 0});
                                w.MemberReference(101);
                              })},
             {"nested", Member(BinaryType::Class, PrimitiveType::None,
                               [](Writer& w) {
                                 // A library declared inside the slot, then a class of it.
                                 w.Library(102, "Mods, Version=1.0.0.0");
                                 Writer::MemberDecl decl[] = {{"a", BinaryType::Primitive, PrimitiveType::Int32},
                                                              {"self", BinaryType::Object}};
                                 w.ClassWithMembersAndTypes(103, "Nested", decl, 102);
                                 w.Int32(7);
                                 w.MemberReference(103);  // a cycle through itself
                               })},
             {"again", Member(BinaryType::Object, PrimitiveType::None,
                              [](Writer& w) {
                                // This record carries no member list: object 104 borrows that of
                                // 103, so its values must follow in the same order, an int and
                                // then an object.
                                Raw(w, {1, 104, 0, 0, 0, 103, 0, 0, 0});  // ClassWithId of Nested
                                w.Int32(8);
                                w.Null();
                              })},
             {"untyped", Member(BinaryType::Object, PrimitiveType::None,
                                [](Writer& w) {
                                  // ClassWithMembers: no types, every value a record.
                                  Raw(w, {3, 105, 0, 0, 0, 1, 'U', 1, 0, 0, 0, 1, 'v'});
                                  // 102 is the library declared inside `nested`. As no types are
                                  // declared, the value after it brings its own tag, here for a
                                  // boxed double.
                                  w.Int32(102);
                                  Raw(w, {8, 6});
                                  w.Double(2.5);
                                })},
             {"jagged", Member(BinaryType::SystemClass, PrimitiveType::None, [](Writer& w) { w.MemberReference(106); })},
             {"grid", Member(BinaryType::Object, PrimitiveType::None, [](Writer& w) { w.MemberReference(107); })},
             {"things", Member(BinaryType::ObjectArray, PrimitiveType::None, [](Writer& w) { w.MemberReference(108); })},
         };
         // Indexes count from `wide` at 0, so 7 is `nested` and 10 is `jagged`; an entry inserted
         // before them shifts both. Library 102 must match the one declared inside the slot.
         o.extras[7].second.decl.className = "Nested";
         o.extras[7].second.decl.libraryId = 102;
         o.extras[10].second.decl.className = "System.Int32[][]";
         // The builder writes these after the class record, so `jagged`, `grid` and `things` refer
         // forward to 106, 107 and 108.
         o.extraRecords = [](Writer& w) {
           // int[][] {int[1] {5}, null}
           Raw(w, {7, 106, 0, 0, 0, 1, 1, 0, 0, 0, 2, 0, 0, 0, 7, 8});
           // Both elements sit in place after the header: array 109, then the null.
           std::vector<int32_t> five = {5};
           w.Array(109, std::span<const int32_t>(five));
           w.Null();
           // int[2,2] packed, with lower bounds
           Raw(w, {7, 107, 0, 0, 0, 5, 2, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 8});
           for (int32_t v : {1, 2, 3, 4}) w.Int32(v);
           // object[2] {boxed double, a remoting-free nested array}
           Raw(w, {16, 108, 0, 0, 0, 2, 0, 0, 0, 8, 6});
           w.Double(1.5);
           // Object 110 is an empty array and fills the second of the two slots.
           Raw(w, {16, 110, 0, 0, 0, 0, 0, 0, 0});
           // A method return message with an inline value and arguments, then nothing.
           Raw(w, {22, 0x02, 0x08, 0, 0, 8, 5, 0, 0, 0, 2, 0, 0, 0, 18, 1, 'x', 17});
         };
       },
       false},
  };
}

Bytes Build(const Variant& v, const SaveData& data) {
  SaveStreamOptions o;
  v.edit(o);
  Bytes b = BuildSaveStream(data, o);
  // The options cannot put bytes after the message end, so this goes by the entry's name: if only
  // the entry is renamed, the variant still passes but no longer tests trailing bytes.
  if (std::string(v.name) == "trailing bytes") b.insert(b.end(), {1, 2, 3});
  return b;
}

TEST(SaveDataVariants, EveryValidLayoutReadsIntoTheSameRecord) {
  const SaveData sample = test::SampleSave();
  for (const Variant& v : Variants()) {
    SCOPED_TRACE(v.name);
    auto r = SaveData::FromBytes(Build(v, sample));
    ASSERT_TRUE(r) << r.error.Message();
    EXPECT_TRUE(r.value->repairs.empty());
    EXPECT_EQ(Canonical(r.value->data), Canonical(sample));
  }
}

TEST(SaveDataVariants, MonoAgreesThatTheLayoutsAreValid) {
  // Mono accepts some invalid streams, so it vouches only for these valid ones.
  test::MonoPeer peer;
  ASSERT_TRUE(peer.Ready()) << peer.Problem();
  const SaveData sample = test::SampleSave();
  int n = 0;
  for (const Variant& v : Variants()) {
    if (!v.monoReads) continue;
    SCOPED_TRACE(v.name);
    auto file = peer.Dir() / ("variant-" + std::to_string(n++) + ".save");
    test::WriteFile(file, Build(v, sample));
    auto out = peer.Run({"read", file.string()});
    ASSERT_EQ(out.status, 0) << out.err;
    // The peer prints what it read in the same text form as Canonical, so plain string comparison
    // is enough.
    EXPECT_EQ(out.out, Canonical(sample));
  }
}

// `damage` and `expect` each change their own copy of the sample; an empty `expect` means the load
// must give the sample back unchanged.
struct RepairCase {
  const char* name;
  std::function<void(SaveData&)> damage;
  std::function<void(SaveData&)> expect;  ///< applied to the sample: what the load gives
};

TEST(SaveDataRepair, ArraysAreCutOrPaddedToTheComponentsLengthsAndBadWeaponIdsCleared) {
  std::vector<RepairCase> cases = {
      {"a long array keeps its first 18",
       [](SaveData& s) { s.levelUpgrades2.resize(25, 9); }, [](SaveData&) {}},
      {"a short array is padded with zeros",
       [](SaveData& s) { s.levelDroppedCounts.resize(5); },
       [](SaveData& s) { std::fill(s.levelDroppedCounts.begin() + 5, s.levelDroppedCounts.end(), 0); }},
      {"a short weaponLevel is padded with no weapon",
       [](SaveData& s) { s.weaponLevel.resize(3); },
       [](SaveData& s) { std::fill(s.weaponLevel.begin() + 3, s.weaponLevel.end(), -1); }},
      {"an empty spot array is all false",
       [](SaveData& s) { s.weaponAssignments.clear(); },
       [](SaveData& s) { s.weaponAssignments.assign(66, false); }},
      {"a long double array keeps its first 18",
       [](SaveData& s) { s.weaponDamages.resize(100, 1.0); }, [](SaveData&) {}},
      {"weapon ids past 17 or below -1 become -1",
       [](SaveData& s) {
         // The valid range is -1 to 17, so 18 and -2 are the nearest values outside it, and
         // 2147483647 is the largest int.
         s.weaponLevel[1] = 18;
         s.weaponLevel[2] = -2;
         s.weaponLevel[4] = 2147483647;
       },
       [](SaveData& s) { s.weaponLevel[1] = s.weaponLevel[2] = s.weaponLevel[4] = -1; }},
  };
  for (const RepairCase& c : cases) {
    SCOPED_TRACE(c.name);
    SaveData damaged = test::SampleSave(), expected = test::SampleSave();
    c.damage(damaged);
    c.expect(expected);
    // ToBytes has to write the wrong lengths as they stand, because the repair under test happens
    // in FromBytes. In the first case entries 18 to 24 are the added nines, and cutting to 18
    // drops just those.
    auto r = SaveData::FromBytes(*damaged.ToBytes().value);
    ASSERT_TRUE(r) << r.error.Message();
    EXPECT_FALSE(r.value->repairs.empty());
    EXPECT_EQ(Canonical(r.value->data), Canonical(expected));
  }
}

TEST(SaveDataRepair, MissingOrNullMembersTakeTheirDefaults) {
  SaveStreamOptions o;
  // The slot holds a null, yet the builder still writes the array record for weaponLevel later,
  // with nothing referring to it; the load must not take its values from there.
  o.replace["weaponLevel"] = Member(BinaryType::PrimitiveArray, PrimitiveType::Int32, [](Writer& w) { w.Null(); });
  o.replace["curDateTime"] = Member(BinaryType::String, PrimitiveType::None, [](Writer& w) { w.Null(); });
  SaveData sample = test::SampleSave();
  auto r = SaveData::FromBytes(BuildSaveStream(sample, o));
  ASSERT_TRUE(r) << r.error.Message();
  // The default is -1, no weapon, and not 0, which is a valid id.
  EXPECT_EQ(r.value->data.weaponLevel, std::vector<int32_t>(18, -1));
  EXPECT_EQ(r.value->data.curDateTime, "");
  EXPECT_EQ(r.value->repairs.size(), 2u);

  // A class with only one of the members: the rest are defaults.
  Writer w;
  // BuildSaveStream declares every member, so a stream that lacks some is laid by hand.
  Writer::MemberDecl decl[] = {{"money", BinaryType::Primitive, PrimitiveType::Double}};
  w.Header(1);
  w.Library(2, "x");
  w.ClassWithMembersAndTypes(1, "SaveData", decl, 2);
  w.Double(42);
  w.MessageEnd();
  auto partial = SaveData::FromBytes(w.Bytes());
  ASSERT_TRUE(partial) << partial.error.Message();
  SaveData expected;
  expected.money = 42;
  EXPECT_EQ(partial.value->data, expected);
  // Each absent member counts as a repair, so this number changes when SaveData gains or loses a
  // member.
  EXPECT_EQ(partial.value->repairs.size(), 30u);
}

}  // namespace
}  // namespace sf
