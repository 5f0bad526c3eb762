/*
 * Writes the sample save to bytes, reads them back and compares both as canonical text; repairs
 * must be empty, so a member silently replaced by its default fails.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "persistence/SaveData.h"
#include "persistence/SaveDataSamples.h"

namespace sf {
namespace {

TEST(SaveData, RoundTripsEveryMemberBitForBit) {
  SaveData in = test::SampleSave();
  auto bytes = in.ToBytes();
  ASSERT_TRUE(bytes) << bytes.error.Message();
  auto out = SaveData::FromBytes(*bytes.value);
  ASSERT_TRUE(out) << out.error.Message();
  EXPECT_TRUE(out.value->repairs.empty());
  EXPECT_EQ(test::Canonical(out.value->data), test::Canonical(in));
}

}  // namespace
}  // namespace sf
