// Breaking a message into lines that fit its labels.
#include <gtest/gtest.h>

#include "platform/render/TextMetrics.h"

namespace sf {
namespace {

using Lines = std::vector<std::string>;

TEST(TextMetrics, BreakLinesFillsEachLineAtSpacesAndGivesTheLastTheRest) {
  const float w = TextMetrics::Width("aaaa bbbb", 16, false);  // two words fit, three do not
  struct Case {
    const char* text;
    size_t maxLines;
    Lines lines;
  } cases[] = {
      {"", 2, {}},
      {"aaaa", 2, {"aaaa"}},
      {"aaaa bbbb", 2, {"aaaa bbbb"}},
      {"aaaa bbbb cccc", 2, {"aaaa bbbb", "cccc"}},
      {"aaaa  bbbb cccc", 2, {"aaaa bbbb", "cccc"}},  // doubled spaces do not make empty words
      {"aaaa bbbb cccc dddd eeee", 2, {"aaaa bbbb", "cccc dddd eeee"}},  // the last line keeps the rest
      {"aaaa bbbb cccc dddd eeee", 3, {"aaaa bbbb", "cccc dddd", "eeee"}},
      {"aaaaaaaaaaaaaaaaaaaaaaaa bbbb", 2, {"aaaaaaaaaaaaaaaaaaaaaaaa", "bbbb"}},  // a long word alone
      {"aaaa bbbb", 0, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextMetrics::BreakLines(c.text, w, 16, false, c.maxLines), c.lines) << c.text;
  }
}

}  // namespace
}  // namespace sf
