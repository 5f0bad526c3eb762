// Interop with a real BinaryFormatter (Mono's): it writes saves that we must read bit
// for bit, and it must read ours into equal values. The C# peer is compiled at test
// time from tests/persistence/interop/SaveInterop.cs into a temporary folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "persistence/SaveData.h"
#include "persistence/SaveDataSamples.h"
#include "persistence/SaveInteropPeer.h"
#include "platform/nrbf/NrbfReader.h"

namespace sf {
namespace {

namespace fs = std::filesystem;
using test::Canonical;
using test::MonoPeer;

class SaveInterop : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { peer_ = new MonoPeer(); }
  static void TearDownTestSuite() {
    delete peer_;
    peer_ = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(peer_->Ready()) << peer_->Problem();
  }
  static MonoPeer* peer_;
};
MonoPeer* SaveInterop::peer_ = nullptr;

TEST_F(SaveInterop, WeReadWhatBinaryFormatterWritesBitForBit) {
  for (int seed = 0; seed < 14; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    fs::path file = peer_->Dir() / ("mono-" + std::to_string(seed) + ".save");
    auto written = peer_->Run({"write", file.string(), std::to_string(seed)});
    ASSERT_EQ(written.status, 0) << written.err;
    auto bytes = test::ReadFile(file);
    auto loaded = SaveData::FromBytes(bytes);
    ASSERT_TRUE(loaded) << loaded.error.Message();
    EXPECT_TRUE(loaded.value->repairs.empty());
    EXPECT_EQ(Canonical(loaded.value->data), written.out);

    // Our writer, given Mono's library name, lays the stream out byte for byte the same.
    auto doc = nrbf::Reader::Parse(bytes);
    ASSERT_TRUE(doc);
    const auto& info = doc.value->ClassOf(*doc.value->Root());
    std::string library = doc.value->Find(info.libraryId)->text;
    auto ours = loaded.value->data.ToBytes(library);
    ASSERT_TRUE(ours);
    EXPECT_EQ(*ours.value, bytes);
  }
}

TEST_F(SaveInterop, BinaryFormatterReadsWhatWeWriteIntoEqualValues) {
  std::vector<SaveData> saves = {test::SampleSave(), SaveData{}};
  saves[1].curDateTime = "2026\xe5\xb9\xb4" "12\xe6\x9c\x88 \xc3\xa9";  // non-ASCII text survives
  for (size_t i = 0; i < saves.size(); ++i) {
    SCOPED_TRACE("save " + std::to_string(i));
    fs::path file = peer_->Dir() / ("ours-" + std::to_string(i) + ".save");
    auto bytes = saves[i].ToBytes();
    ASSERT_TRUE(bytes);
    test::WriteFile(file, *bytes.value);
    auto read = peer_->Run({"read", file.string()});
    ASSERT_EQ(read.status, 0) << read.err;
    EXPECT_EQ(read.out, Canonical(saves[i]));
  }
}

TEST_F(SaveInterop, ReadsAnotherClassLayoutWithExtraMembersOfEveryKind) {
  // Extra.SaveData: the members in reverse order, a namespace-qualified class name,
  // and unknown members (boxed values, string and object arrays with null runs, jagged
  // and rectangular arrays, a List, DateTime, decimal, chars, nested classes, a second
  // instance written as ClassWithId, a shared string) that the reader must skip.
  for (int seed = 0; seed < 4; ++seed) {
    fs::path file = peer_->Dir() / ("extra-" + std::to_string(seed) + ".save");
    auto written = peer_->Run({"write-extra", file.string(), std::to_string(seed)});
    ASSERT_EQ(written.status, 0) << written.err;
    auto loaded = SaveData::FromBytes(test::ReadFile(file));
    ASSERT_TRUE(loaded) << loaded.error.Message();
    EXPECT_TRUE(loaded.value->repairs.empty());
    EXPECT_EQ(Canonical(loaded.value->data), written.out);
  }
}

}  // namespace
}  // namespace sf
