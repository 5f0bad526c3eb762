/*
 * Measures and wraps text from a fixed table of advance widths. Width decodes UTF-8 and sums
 * advances in whole font units, with no adjustment between pairs of letters; BreakLines measures
 * every candidate line through it, so wrapping and measuring agree.
 */
#include "platform/render/TextMetrics.h"

#include <cstdint>

namespace sf {

namespace {

// Advance widths in font units (2048 to the em) of DejaVu Sans and DejaVu Sans Bold, the
// faces every label is drawn in, for the printable ASCII characters from the space on.
constexpr uint16_t kAscii[2][95] = {
  {
    651, 821, 942, 1716, 1303, 1946, 1597, 563, 799, 799, 1024, 1716, 651, 739, 651, 690,
    1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 690, 690, 1716, 1716, 1716, 1087,
    2048, 1401, 1405, 1430, 1577, 1294, 1178, 1587, 1540, 604, 604, 1343, 1141, 1767, 1532, 1612,
    1235, 1612, 1423, 1300, 1251, 1499, 1401, 2025, 1403, 1251, 1403, 799, 690, 799, 1716, 1024,
    1024, 1255, 1300, 1126, 1300, 1260, 721, 1300, 1298, 569, 569, 1186, 569, 1995, 1298, 1253,
    1300, 1300, 842, 1067, 803, 1298, 1212, 1675, 1212, 1212, 1075, 1303, 690, 1303, 1716,
  },
  {
    713, 934, 1067, 1716, 1425, 2052, 1786, 627, 936, 936, 1071, 1716, 778, 850, 778, 748,
    1425, 1425, 1425, 1425, 1425, 1425, 1425, 1425, 1425, 1425, 819, 819, 1716, 1716, 1716, 1188,
    2048, 1585, 1561, 1503, 1700, 1399, 1399, 1681, 1714, 762, 762, 1587, 1305, 2038, 1714, 1741,
    1501, 1741, 1577, 1475, 1397, 1663, 1585, 2259, 1579, 1483, 1485, 936, 748, 936, 1716, 1024,
    1024, 1382, 1466, 1214, 1466, 1389, 891, 1466, 1458, 702, 702, 1362, 702, 2134, 1458, 1407,
    1466, 1466, 1010, 1219, 979, 1458, 1335, 1892, 1321, 1335, 1192, 1458, 748, 1458, 1716,
  },
};

// The few other characters the game's texts use.
struct Wide {
  uint32_t codepoint;
  uint16_t regular, bold;
};
constexpr Wide kOthers[] = {
    {0x00d7, 1716, 1716},
    {0x2212, 1716, 1716},
    {0x2014, 2048, 2048},
    {0x00b1, 1716, 1716},
    {0x2605, 1836, 1836},
    {0x2026, 2048, 2048},
};

constexpr float kUnitsPerEm = 2048;

uint16_t AdvanceOf(uint32_t cp, bool bold) {
  // The table starts at the space and `bold` picks the row: 'A' is 65, so entry 33, which is 1401
  // in the regular face.
  if (cp >= 32 && cp < 127) return kAscii[bold][cp - 32];
  for (const Wide& w : kOthers)
    if (w.codepoint == cp) return bold ? w.bold : w.regular;
  return kAscii[bold]['?' - 32];  // drawn as a question mark
}

}  // namespace

float TextMetrics::Width(std::string_view utf8, float size, bool bold) {
  uint32_t units = 0;
  for (size_t i = 0; i < utf8.size();) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start one.
    // Such a byte, or a sequence cut off by the end of the text, counts as one character, so the
    // loop always advances.
    int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + size_t(n) > utf8.size()) n = 1;
    // The mask strips the length bits: bytes c3 97 give 3, then 3 << 6 | 0x17 = 0xd7, the first
    // entry of kOthers.
    uint32_t cp = n == 1 ? c : c & (0x7f >> n);
    for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + size_t(k)]) & 0x3f);
    units += AdvanceOf(cp, bold);
    i += size_t(n);
  }
  return float(units) / kUnitsPerEm * size;
}

// Fills lines greedily, measuring the whole candidate line again for each word.
std::vector<std::string> TextMetrics::BreakLines(std::string_view utf8, float width, float size, bool bold,
                                                 size_t maxLines) {
  std::vector<std::string> lines;
  std::string line;
  size_t at = 0;
  while (at < utf8.size() && maxLines > 0) {
    size_t end = utf8.find(' ', at);
    if (end == std::string_view::npos) end = utf8.size();
    std::string_view word = utf8.substr(at, end - at);
    // Steps over the space; after the last word this is one past the end, which stops the loop.
    at = end + 1;
    // Repeated spaces give empty words, so they collapse into one.
    if (word.empty()) continue;
    std::string longer = line.empty() ? std::string(word) : line + " " + std::string(word);
    if (line.empty() || Width(longer, size, bold) <= width) {
      line = std::move(longer);
      continue;
    }
    // The open line is not in `lines` yet, hence the + 1. `at - word.size() - 1` is where the word
    // that did not fit begins, so the rest keeps its own spacing and may exceed `width`.
    if (lines.size() + 1 == maxLines) {
      // The last line allowed keeps the rest of the text as it is.
      line += " " + std::string(utf8.substr(at - word.size() - 1));
      at = utf8.size();
      break;
    }
    lines.push_back(std::move(line));
    line = std::string(word);
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

}  // namespace sf
