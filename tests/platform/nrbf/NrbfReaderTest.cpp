/*
 * Checks the reader of .NET binary streams from its smallest parts up: strict UTF-8,
 * length-prefixed strings, then whole object graphs. Most streams are built with the Writer and
 * handed to Reader::Parse, which returns either a document or an error whose text the tests
 * search. Objects refer to each other by id, so records must carry the ids that the references
 * name, and member values must follow in declared order.
 */
#include "platform/nrbf/NrbfReader.h"

#include <gtest/gtest.h>

#include "platform/nrbf/NrbfWriter.h"

namespace sf::nrbf {
namespace {

using Bytes = std::vector<uint8_t>;

TEST(NrbfUtf8, AcceptsOnlyStrictUtf8) {
  struct Case {
    std::string text;
    // Byte offset where the first bad sequence starts, or npos when the whole text is valid.
    size_t bad;
  };
  const Case cases[] = {
      {"plain", std::string::npos},
      {"\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xb2", std::string::npos},  // é € 🎲
      {"\xef\xbf\xbf", std::string::npos},                          // U+FFFF
      {"a\x80", 1},                                                 // lone continuation
      {"\xc1\xbf", 0},                                              // overlong
      {"\xe0\x9f\xbf", 0},                                          // overlong 3-byte
      {"\xf0\x8f\xbf\xbf", 0},                                      // overlong 4-byte
      {"ab\xed\xb0\x80", 2},                                        // surrogate half
      {"\xf4\x90\x80\x80", 0},                                      // past U+10FFFF
      {"\xf8\x88\x80\x80\x80", 0},                                  // 5-byte form
      {"\xe2\x82", 0},                                              // cut short
  };
  for (const Case& c : cases) EXPECT_EQ(FindInvalidUtf8(c.text), c.bad) << c.text;
}

TEST(NrbfLengthPrefix, ReadsUpToFiveBytesThatFitAnInt32) {
  struct Case {
    Bytes bytes;
    bool ok;
    size_t length;
  };
  // Seven bits a byte, lowest first, the top bit meaning that more follow: 0x88 gives 8 and 0x01
  // gives 128, together 136.
  Bytes long136 = {0x88, 0x01};
  long136.resize(2 + 136, 'x');
  // The refused ones are a length of 2^31, one past the largest Int32, a prefix running to a sixth
  // byte, a prefix cut off after its first byte, and a text shorter than its length claims.
  const Case cases[] = {
      {{0x00}, true, 0},
      {{0x03, 'd', 'u', 'p'}, true, 3},
      {long136, true, 136},
      {{0x80, 0x80, 0x80, 0x80, 0x08}, false, 0},  // 2^31
      {{0x80, 0x80, 0x80, 0x80, 0x80, 0x00}, false, 0},
      {{0x80}, false, 0},
      {{0x05, 'a'}, false, 0},
  };
  for (const Case& c : cases) {
    ByteReader r(c.bytes);
    std::string s;
    EXPECT_EQ(r.LengthPrefixedString(s, 1 << 20, "a name"), c.ok);
    // The length means nothing for refused input, so it is compared only on success.
    if (c.ok) {
      EXPECT_EQ(s.size(), c.length);
    }
  }
}

/// A generic graph with no SaveData in it: a root class holding a string, an array and
/// a nested object, with the nested object written after the root.
Bytes Graph() {
  Writer w;
  Writer::MemberDecl members[] = {{"name", BinaryType::String},
                                  {"values", BinaryType::PrimitiveArray, PrimitiveType::Double},
                                  {"child", BinaryType::Object}};
  w.Header(1);
  w.Library(2, "Lib");
  w.ClassWithMembersAndTypes(1, "Root", members, 2);
  w.String(3, "r\xc3\xa9");
  // Ids 4 and 5 are not written yet; the reader has to resolve them once their records arrive.
  w.MemberReference(4);
  w.MemberReference(5);
  std::vector<double> values = {1.5, -2};
  w.Array(4, std::span<const double>(values));
  Writer::MemberDecl childMembers[] = {{"parent", BinaryType::Object}};
  w.ClassWithMembersAndTypes(5, "Child", childMembers, 2);
  // Points back at the root, closing a cycle.
  w.MemberReference(1);
  w.MessageEnd();
  return w.Bytes();
}

TEST(NrbfReader, ReadsAGraphWithForwardAndBackReferences) {
  auto doc = Reader::Parse(Graph());
  ASSERT_TRUE(doc) << doc.error.Message();
  const Document& d = *doc.value;
  const Object* root = d.Root();
  ASSERT_TRUE(root);
  EXPECT_EQ(d.ClassOf(*root).name, "Root");
  EXPECT_EQ(d.Target(root->values[0])->text, "r\xc3\xa9");
  const Object* values = d.Target(root->values[1]);
  ASSERT_EQ(values->length, 2u);
  Value v;
  // Elements come out as raw bits; Value reads them as a double.
  v.bits = d.ElementBits(*values, 1);
  EXPECT_EQ(v.AsDouble(), -2);
  const Object* child = d.Target(root->values[2]);
  // Compares addresses: the cycle must lead to the very same object, not to a copy of it.
  EXPECT_EQ(d.Target(child->values[0]), root);
}

TEST(NrbfReader, LimitsBoundSizeAndDepth) {
  Bytes g = Graph();
  Reader::Limits small;
  // One byte under the stream's size, the tightest limit that must still refuse it.
  small.maxBytes = g.size() - 1;
  auto r = Reader::Parse(g, small);
  ASSERT_FALSE(r);
  EXPECT_NE(r.error.what.find("more than"), std::string::npos);

  Reader::Limits shallow;
  shallow.maxDepth = 1;  // the root's frame only: the child class cannot nest
  Writer w;
  Writer::MemberDecl members[] = {{"child", BinaryType::Object}};
  w.Header(1);
  w.Library(2, "Lib");
  w.ClassWithMembersAndTypes(1, "A", members, 2);
  Writer::MemberDecl inner[] = {{"x", BinaryType::Primitive, PrimitiveType::Int32}};
  // Written where A's member value belongs, instead of a reference, which puts B one level deeper
  // than A.
  w.ClassWithMembersAndTypes(3, "B", inner, 2);
  w.Int32(1);
  w.MessageEnd();
  // The same bytes pass under the default limits, so the refusal below comes from the depth alone.
  EXPECT_TRUE(Reader::Parse(w.Bytes()));
  auto deep = Reader::Parse(w.Bytes(), shallow);
  ASSERT_FALSE(deep);
  EXPECT_NE(deep.error.what.find("nested more than 1 deep"), std::string::npos);
}

TEST(NrbfReader, ALongChainOfNestedObjectsNeedsNoRecursion) {
  // 100000 arrays each holding the next: past the depth limit it is an error; the
  // reader's stack never grows with the stream (this would overflow a recursive one).
  Writer w;
  w.Header(1);
  // Each turn writes a record type, an id and a length of 1, and the next array serves as that one
  // element. The last array never gets its element.
  for (int i = 0; i < 100000; ++i) {
    w.Bytes().push_back(uint8_t(RecordType::ArraySingleObject));
    w.Int32(i + 1);
    w.Int32(1);
  }
  Reader::Limits deep;
  // Both limits lie above what the stream needs, 100000 levels and about 900 KB, so the error has
  // to be the missing end and not a limit.
  deep.maxDepth = 1 << 20;
  deep.maxBytes = 4 << 20;
  auto r = Reader::Parse(w.Bytes(), deep);
  ASSERT_FALSE(r);
  EXPECT_NE(r.error.what.find("the stream ends"), std::string::npos) << r.error.Message();
}

}  // namespace
}  // namespace sf::nrbf
