// Damaged and hostile save streams: each must give its error, never a crash.
#include <gtest/gtest.h>

#include <cstring>

#include "persistence/SaveData.h"
#include "persistence/SaveDataSamples.h"
#include "persistence/SaveStreamBuilder.h"

namespace sf {
namespace {

using nrbf::BinaryType;
using nrbf::PrimitiveType;
using nrbf::Writer;
using test::BuildSaveStream;
using test::SaveStreamOptions;
using Bytes = std::vector<uint8_t>;

// Appends bytes behind the Writer's typed methods, so a case can form records with wrong codes,
// counts or lengths.
void Raw(Writer& w, std::initializer_list<uint8_t> bytes) { w.Bytes().insert(w.Bytes().end(), bytes); }
void RawI32(Writer& w, int32_t v) { w.Int32(v); }

// Ids of our layout: root 1, library 2, the seven int arrays 3..9, weaponAssignments 10,
// curDateTime 11, levelDroppedCounts 12, levelIncomeCounts 13, weaponDamages 14.
constexpr int32_t kWeaponLevelId = 9, kDateId = 11, kIncomeId = 13;

Bytes Valid() { return BuildSaveStream(test::SampleSave(), {}); }

// Changes the stream while it is being built, so the parts around the change still fit together.
// Edit, below, patches finished bytes and adjusts nothing else.
Bytes With(std::function<void(SaveStreamOptions&)> edit) {
  SaveStreamOptions o;
  edit(o);
  return BuildSaveStream(test::SampleSave(), o);
}

// The declared type and the function that writes the value are independent, which lets a case make
// them agree or contradict each other.
SaveStreamOptions::Replacement Member(BinaryType t, PrimitiveType p, std::function<void(Writer&)> v) {
  return {{"", t, p}, std::move(v)};
}

// The extra records stand outside the root object's member values, so these cases test how the
// reader walks the stream rather than how SaveData maps its members.
Bytes Extra(std::function<void(Writer&)> records) {
  return With([&](SaveStreamOptions& o) { o.extraRecords = records; });
}

// Gives npos when the text is absent, so a caller that indexes with the result must search for
// something the stream contains. Keep the pattern to bytes below 0x80: where char is signed, a
// higher one compares as negative and matches no stream byte.
size_t Find(const Bytes& b, std::string_view what, size_t from = 0) {
  auto it = std::search(b.begin() + long(from), b.end(), what.begin(), what.end());
  return it == b.end() ? std::string::npos : size_t(it - b.begin());
}

// Copies the host's byte order, which must be little-endian to match the stream. memcpy also
// allows for offsets that are not aligned to four.
void PutI32(Bytes& b, size_t at, int32_t v) { std::memcpy(&b[at], &v, 4); }

/// The offset of the array record with `id`.
size_t ArrayAt(const Bytes& b, int32_t id) {
  // An array record of primitives starts with type 0x0f and a four-byte id. The length follows at
  // offset 5, the element type at 9 and the elements at 10, offsets the cases below use. Only the
  // low byte of the id is filled in, so ids must stay below 128.
  std::string head = {char(0x0f), char(id), 0, 0, 0};
  return Find(b, head);
}

// Starts from a new valid stream on each call, so edits from different cases do not add up.
Bytes Edit(std::function<void(Bytes&)> edit) {
  Bytes b = Valid();
  edit(b);
  return b;
}

struct Case {
  const char* name;
  Bytes bytes;
  const char* error;  ///< a part of the error text
};

// Builds the table of bad streams. Most of the faults are placed so that the checks before the
// intended one still pass; the expected text then shows which check stopped the reader.
std::vector<Case> Cases() {
  std::vector<Case> c;
  // The 8 is the length byte in front of the name. Five bytes precede it, one for the record type
  // and four for the id, so stepping back five lands on the start of the class record.
  const size_t classAt = Find(Valid(), "\x08SaveData") - 5;  // record type + id before the name
  // Skips those five bytes, then the length byte and the eight letters of the name, to reach the
  // member count.
  const size_t countAt = classAt + 5 + 9;
  // Points at the first character of the date. The byte before it is the string's length, 19,
  // which the length cases below overwrite or extend.
  const size_t dateAt = Find(Valid(), "12/23/2026");
  c.push_back({"empty stream", {}, "ends inside the stream header"});
  c.push_back({"not a stream", Edit([](Bytes& b) { b[0] = 'P'; }), "not a serialization stream"});
  // In the stream header the root id stands at offset 1, a second id at 5 and the major version at
  // 9.
  c.push_back({"version 2.0", Edit([](Bytes& b) { PutI32(b, 9, 2); }), "unsupported stream version 2.0"});
  c.push_back({"root id 0", Edit([](Bytes& b) { PutI32(b, 1, 0); }), "names no root object"});
  c.push_back({"root id names nothing", Edit([](Bytes& b) { PutI32(b, 1, 99); }), "root id 99 names no object"});
  // Id 11 does exist, so the lookup succeeds and the check on the kind of object has to reject it.
  c.push_back({"root is a string", Edit([](Bytes& b) { PutI32(b, 1, kDateId); }), "root object is not a class"});
  c.push_back({"root is another class", With([](auto& o) { o.className = "Settings"; }), "a Settings, not a SaveData"});
  c.push_back({"class name only ends in SaveData", With([](auto& o) { o.className = "MySaveData"; }),
               "not a SaveData"});
  // A wrong count moves the border between names and type codes: with 32 the reader takes type
  // codes for another name, with 30 it takes the last name for type codes.
  c.push_back({"member count one too many", Edit([&](Bytes& b) { PutI32(b, countAt, 32); }), ""});
  c.push_back({"member count one too few", Edit([&](Bytes& b) { PutI32(b, countAt, 30); }), ""});
  c.push_back({"huge member count", Edit([&](Bytes& b) { PutI32(b, countAt, 0x7fffffff); }),
               "declares 2147483647 members"});
  c.push_back({"negative member count", Edit([&](Bytes& b) { PutI32(b, countAt, -1); }), "declares -1 members"});
  // 2147483647 ints of four bytes need 8589934588 bytes. The product must be formed in 64 bits,
  // since in 32 it would wrap to -4 and pass a simple size check.
  c.push_back({"huge array length", Edit([](Bytes& b) { PutI32(b, ArrayAt(b, 3) + 5, 0x7fffffff); }),
               "needs 8589934588 bytes"});
  c.push_back({"negative array length", Edit([](Bytes& b) { PutI32(b, ArrayAt(b, 3) + 5, -5); }),
               "negative length -5"});
  c.push_back({"array one element short", Edit([](Bytes& b) { PutI32(b, ArrayAt(b, 3) + 5, 19); }), ""});
  c.push_back({"string length of 6 bytes", Edit([&](Bytes& b) {
                 // Five bytes of 0x80 go in front of the real length byte. A set high bit says
                 // that another byte follows, so the prefix becomes six bytes long, one more than
                 // the format allows.
                 b.insert(b.begin() + long(dateAt) - 1, {0x80, 0x80, 0x80, 0x80, 0x80});
               }),
               "longer than 5 bytes"});
  c.push_back({"string length past 31 bits", Edit([&](Bytes& b) {
                 // The length becomes ff ff ff ff 0f. Each byte gives seven bits, lowest first, so
                 // the value is 4294967295, which fits in 32 bits but not in 31.
                 b[dateAt - 1] = 0xff;
                 b.insert(b.begin() + long(dateAt), {0xff, 0xff, 0xff, 0x0f});
               }),
               "does not fit in 31 bits"});
  c.push_back({"string longer than the stream", Edit([&](Bytes& b) {
                 // The prefix ff ff 7f decodes to 2097151, a permitted length that is larger than
                 // the whole stream.
                 b[dateAt - 1] = 0xff;
                 b.insert(b.begin() + long(dateAt), {0xff, 0x7f});
               }),
               "bytes long, more than the"});
  // The id sits right after the record type, at offset 1, so this gives array 4 the id of array 3.
  c.push_back({"duplicate id", Edit([](Bytes& b) { PutI32(b, ArrayAt(b, 4) + 1, 3); }), "id 3 is used twice"});
  c.push_back({"duplicate id of the root", Edit([](Bytes& b) { PutI32(b, ArrayAt(b, 4) + 1, 1); }),
               "id 1 is used twice"});
  c.push_back({"missing id", With([](auto& o) {
                 o.replace["weaponLevel"] = Member(BinaryType::PrimitiveArray, PrimitiveType::Int32,
                                                   [](Writer& w) { w.MemberReference(999); });
               }),
               "refers to id 999, which is not in the stream"});
  c.push_back({"reference to id 0", With([](auto& o) {
                 o.replace["weaponLevel"] = Member(BinaryType::PrimitiveArray, PrimitiveType::Int32,
                                                   [](Writer& w) { w.MemberReference(0); });
               }),
               "member reference to id 0"});
  // The value written matches its declaration, so the stream itself is well formed and only the
  // comparison with SaveData's own member type can reject it. The next two cases work the same
  // way.
  c.push_back({"double declared Int32", With([](auto& o) {
                 o.replace["money"] = Member(BinaryType::Primitive, PrimitiveType::Int32, [](Writer& w) { w.Int32(5); });
               }),
               "member money is declared Int32, not Double"});
  c.push_back({"double declared Single", With([](auto& o) {
                 o.replace["adTime"] = Member(BinaryType::Primitive, PrimitiveType::Single, [](Writer& w) { w.Int32(0); });
               }),
               "member adTime is declared Single, not Double"});
  c.push_back({"text declared Int32", With([](auto& o) {
                 o.replace["curDateTime"] = Member(BinaryType::Primitive, PrimitiveType::Int32, [](Writer& w) { w.Int32(1); });
               }),
               "member curDateTime is declared Int32, not String"});
  // The reference leads to a real double array, so declaration and object agree and the fault is
  // the declaration. In the later case where an int array refers to id 13, the declaration is
  // right and the object is wrong.
  c.push_back({"int array declared as a double array", With([](auto& o) {
                 o.replace["weaponLevel"] = Member(BinaryType::PrimitiveArray, PrimitiveType::Double,
                                                   [](Writer& w) { w.MemberReference(kIncomeId); });
               }),
               "member weaponLevel is declared Double[], not Int32[]"});
  c.push_back({"bool array declared as an int array", With([](auto& o) {
                 o.replace["weaponAssignments"] = Member(BinaryType::PrimitiveArray, PrimitiveType::Int32,
                                                         [](Writer& w) { w.MemberReference(3); });
               }),
               "declared Int32[], not Boolean[]"});
  c.push_back({"array declared as an object", With([](auto& o) {
                 o.replace["levelUpgrades1"] =
                     Member(BinaryType::Object, PrimitiveType::None, [](Writer& w) { w.MemberReference(3); });
               }),
               "declared Object, not Int32[]"});
  c.push_back({"int array refers to a double array", With([](auto& o) {
                 o.replace["weaponLevel"] = Member(BinaryType::PrimitiveArray, PrimitiveType::Int32,
                                                   [](Writer& w) { w.MemberReference(kIncomeId); });
               }),
               "refers to id 13, a Double[]"});
  c.push_back({"text refers to an array", With([](auto& o) {
                 o.replace["curDateTime"] = Member(BinaryType::String, PrimitiveType::None, [](Writer& w) { w.MemberReference(3); });
               }),
               "refers to id 3, a Int32[]"});
  c.push_back({"array refers to the root", With([](auto& o) {
                 o.replace["weaponLevel"] = Member(BinaryType::PrimitiveArray, PrimitiveType::Int32,
                                                   [](Writer& w) { w.MemberReference(1); });
               }),
               "refers to id 1, a class object"});
  // Libraries take their ids from the same number range as objects, so a lookup by id can land on
  // one and has to tell them apart.
  c.push_back({"array refers to the library", With([](auto& o) {
                 o.replace["weaponLevel"] = Member(BinaryType::PrimitiveArray, PrimitiveType::Int32,
                                                   [](Writer& w) { w.MemberReference(2); });
               }),
               "refers to library record 2"});
  // The slot holds a whole string record instead of a reference. Id 50 is unused elsewhere, which
  // keeps the duplicate check out of the way.
  c.push_back({"a string written in an array slot", With([](auto& o) {
                 o.replace["weaponLevel"] = Member(BinaryType::PrimitiveArray, PrimitiveType::Int32,
                                                   [](Writer& w) { w.String(50, "x"); });
               }),
               "BinaryObjectString record in a slot declared Int32[]"});
  // An array may stand directly in the slot, so its element type must be checked there just as it
  // is behind a reference.
  c.push_back({"an inline array of the wrong type", With([](auto& o) {
                 o.replace["weaponLevel"] = Member(BinaryType::PrimitiveArray, PrimitiveType::Int32, [](Writer& w) {
                   std::vector<double> d(18, 1.0);
                   w.Array(50, std::span<const double>(d));
                 });
               }),
               "refers to id 50, a Double[]"});
  for (auto [label, bad] : std::initializer_list<std::pair<const char*, Bytes>>{
           {"a lone continuation byte", {0x80}},
           {"a cut sequence", {0xe2, 0x82}},
           {"an overlong slash", {0xc0, 0xaf}},
           {"a surrogate half", {0xed, 0xa0, 0x80}},
           {"past U+10FFFF", {0xf4, 0x90, 0x80, 0x80}},
           {"a bad second byte", {0xc3, 0x28}}}) {
    Bytes b = Valid();
    // Overwrites characters from the third one of the date on and leaves the length byte alone, so
    // the string still ends where it should and only its encoding is wrong.
    std::copy(bad.begin(), bad.end(), b.begin() + long(dateAt) + 2);
    c.push_back({label, b, "a string is not valid UTF-8"});
  }
  c.push_back({"invalid UTF-8 in a member name", Edit([](Bytes& b) { b[Find(b, "money")] = 0xff; }),
               "a member name is not valid UTF-8"});
  c.push_back({"unknown record type 19", Extra([](Writer& w) { Raw(w, {19}); }), "unknown record type 19"});
  c.push_back({"unknown record type 255", Extra([](Writer& w) { Raw(w, {255}); }), "unknown record type 255"});
  // adTime is the last member name and has six letters, so six bytes on comes the first member's
  // type code. The defined codes run from 0 to 7.
  c.push_back({"unknown member type code", Edit([&](Bytes& b) { b[Find(b, "adTime") + 6] = 8; }),
               "unknown type code 8"});
  // Offset 9 of the array record holds the element type, after the record type, the id and the
  // length.
  for (uint8_t p : {0, 4, 17, 18, 19, 200}) {
    c.push_back({"unknown primitive type", Edit([&](Bytes& b) { b[ArrayAt(b, 3) + 9] = p; }),
                 "unknown primitive type"});
  }
  // After the four id bytes comes the array kind, then the rank. The next case keeps a valid kind
  // for a single-dimension array but gives it rank 2.
  c.push_back({"unknown array kind", Extra([](Writer& w) { Raw(w, {7, 60, 0, 0, 0, 6, 1, 0, 0, 0, 0, 0, 0, 0, 0, 8}); }),
               "unknown array kind 6"});
  c.push_back({"bad rank", Extra([](Writer& w) { Raw(w, {7, 60, 0, 0, 0, 0, 2, 0, 0, 0}); }), "rank 2"});
  // Two dimensions of 2147483647 each multiply to nearly 2^62 elements, so the total has to be
  // bounded before it is used as a size.
  c.push_back({"huge rectangular array", Extra([](Writer& w) {
                 Raw(w, {7, 60, 0, 0, 0, 2, 2, 0, 0, 0, 0xff, 0xff, 0xff, 0x7f, 0xff, 0xff, 0xff, 0x7f});
               }),
               "more than 2^31 elements"});
  // The closing record is a single byte, so removing the last byte removes all of it.
  c.push_back({"no message end", Edit([](Bytes& b) { b.pop_back(); }), "no message end"});
  c.push_back({"a second header", Extra([](Writer& w) { w.Header(1); }), "a second stream header"});
  c.push_back({"a reference at the top level", Extra([](Writer& w) { w.MemberReference(3); }), "outside any object"});
  c.push_back({"a null at the top level", Extra([](Writer& w) { w.Null(); }), "outside any object"});
  c.push_back({"arrays nested past the depth limit", Extra([](Writer& w) {
                 // Each array has one element, which is the next array, giving 200 levels. The ids
                 // run from 100 to 299 without repeating, so the depth limit is met before any
                 // duplicate id.
                 for (int i = 0; i < 200; ++i) {
                   Raw(w, {16});
                   RawI32(w, 100 + i);
                   RawI32(w, 1);
                 }
               }),
               "nested more than 64 deep"});
  // The array declares three elements, and its content is a single run record that claims four
  // nulls.
  c.push_back({"a null run longer than its array", Extra([](Writer& w) {
                 Raw(w, {16, 60, 0, 0, 0, 3, 0, 0, 0, 13, 4});
               }),
               "a run of 4 nulls where 3 elements remain"});
  // Even a run of one null is refused here, because runs may only fill array elements.
  c.push_back({"a null run as a member value", With([](auto& o) {
                 o.extras.push_back({"x", Member(BinaryType::Object, PrimitiveType::None, [](Writer& w) { Raw(w, {13, 1}); })});
               }),
               "a run of nulls as a class member value"});
  // Id 11 exists but belongs to the date string, so checking that the id is known would not be
  // enough.
  c.push_back({"ClassWithId naming a string", Extra([](Writer& w) { Raw(w, {1, 60, 0, 0, 0, kDateId, 0, 0, 0}); }),
               "no earlier class"});
  c.push_back({"a member named twice", With([](auto& o) {
                 o.extras.push_back({"money", Member(BinaryType::Primitive, PrimitiveType::Int32,
                                                     [](Writer& w) { w.Int32(1); })});
               }),
               "names member 'money' twice"});
  // The bytes are little-endian, so 0x3f is the highest. That is about 4.5e18 ticks of 100 ns,
  // while the end of year 9999 is near 3.16e18.
  c.push_back({"a DateTime past 9999", With([](auto& o) {
                 o.extras.push_back({"when", Member(BinaryType::Primitive, PrimitiveType::DateTime,
                                                    [](Writer& w) { Raw(w, {0, 0, 0, 0, 0, 0, 0, 0x3f}); })});
               }),
               "past the year 9999"});
  // A decimal is stored as text with a length byte in front. Many number parsers would read 1e5 as
  // 100000, but the exponent form is not accepted here.
  c.push_back({"a decimal that is not a number", With([](auto& o) {
                 o.extras.push_back({"price", Member(BinaryType::Primitive, PrimitiveType::Decimal,
                                                     [](Writer& w) { Raw(w, {3, '1', 'e', '5'}); })});
               }),
               "'1e5' is not a decimal number"});
  // 0xc3 announces a two-byte character, and the byte that follows it in the stream does not
  // continue one.
  c.push_back({"a char that is not UTF-8", With([](auto& o) {
                 o.extras.push_back({"letter", Member(BinaryType::Primitive, PrimitiveType::Char,
                                                      [](Writer& w) { Raw(w, {0xc3}); })});
               }),
               "not one valid UTF-8 character"});
  c.push_back({"a class whose library is missing", Edit([&](Bytes& b) {
                 // Skips the six letters of adTime, 31 type codes and 30 bytes of type detail.
                 // There is one detail byte fewer than there are members because curDateTime, a
                 // String, needs none.
                 PutI32(b, Find(b, "adTime") + 6 + 31 + 30, 77);  // the class record's library id
               }),
               "names library id 77, which is no library record"});
  c.push_back({"a member name past its cap", Edit([&](Bytes& b) {
                 size_t at = Find(b, "\x05money");
                 b[at] = 0x80;
                 b.insert(b.begin() + long(at) + 1, 0x40);  // 8192 bytes
               }),
               "more than the 4096 allowed"});
  {
    Writer w;  // ClassWithMembers: the members carry no declared types
    w.Header(1);
    w.Library(2, "x");
    Raw(w, {3, 1, 0, 0, 0, 8, 'S', 'a', 'v', 'e', 'D', 'a', 't', 'a', 1, 0, 0, 0, 5, 'm', 'o', 'n', 'e', 'y', 2, 0, 0, 0});
    // With no declared type to go by, the value is a record of its own that names its primitive
    // type before the eight bytes of the double.
    Raw(w, {8, 6});
    w.Double(1);
    w.MessageEnd();
    c.push_back({"a root whose members have no types", w.Bytes(), "member money is declared untyped, not Double"});
  }
  // 2 << 20 is 2097152 bytes. The content is all zeros, yet the error must be about size, so the
  // cap has to be checked before parsing.
  c.push_back({"a stream past the size cap", Bytes(2 << 20, 0), "more than the 1048576 allowed"});
  return c;
}

TEST(SaveDataReject, EachDamagedOrHostileStreamGivesItsError) {
  // If the unedited stream were refused, the edited ones could fail for that reason too and prove
  // nothing.
  auto base = SaveData::FromBytes(Valid());
  ASSERT_TRUE(base) << "the base stream must be valid: " << base.error.Message();
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    auto r = SaveData::FromBytes(c.bytes);
    ASSERT_FALSE(r) << "accepted";
    EXPECT_NE(r.error.what.find(c.error), std::string::npos) << r.error.Message();
    // The reported offset may equal the size, meaning the end of the data, but must not lie beyond
    // it.
    EXPECT_LE(r.error.offset, c.bytes.size());
  }
}

TEST(SaveDataReject, EveryCutOfAValidStreamIsAnErrorAtOrBeforeTheCut) {
  Bytes full = Valid();
  // Runs from the empty stream up to one that lacks only its last byte, so a cut falls inside each
  // record and between records.
  for (size_t n = 0; n < full.size(); ++n) {
    auto r = SaveData::FromBytes(std::span<const uint8_t>(full.data(), n));
    // Passing a span of n bytes hides the rest of the buffer from the reader's bounds, although
    // the bytes are still in memory.
    ASSERT_FALSE(r) << "a stream cut to " << n << " bytes was accepted";
    EXPECT_LE(r.error.offset, n);
  }
}

TEST(SaveDataReject, AnyByteChangedIsReadOrRejectedNeverMisread) {
  // Each byte set to a few telling values: the result is an error or a record that
  // writes and reads back the same.
  Bytes full = Valid();
  for (size_t i = 0; i < full.size(); ++i) {
    for (uint8_t v : {0x00, 0x07, 0x80, 0xff}) {
      Bytes b = full;
      b[i] = v;
      auto r = SaveData::FromBytes(b);
      // Rejection is a good outcome and so is acceptance: a changed byte inside a double or an int
      // often just gives another value.
      if (!r) continue;
      // The accepted record is written out and read again. A difference would mean that the reader
      // let in a state the writer cannot express.
      auto again = SaveData::FromBytes(*r.value->data.ToBytes().value);
      ASSERT_TRUE(again) << "byte " << i << " = " << int(v);
      EXPECT_EQ(test::Canonical(again.value->data), test::Canonical(r.value->data));
    }
  }
}

}  // namespace
}  // namespace sf
