/*
 * Turns the play statistics into a line of JSON and back, and loads and writes that file through
 * Storage. Small helpers each check a part of the document and throw Bad at the first fault, which
 * FromBytes catches and turns into error text. Load answers such a fault with fresh statistics and
 * moves the file aside. The writing and reading halves spell out the same field names by hand, so
 * a field added to one must be added to the other.
 */
#include "persistence/StatisticsFile.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace sf {

namespace {

using Json = nlohmann::json;

/// What was wrong, with the field's name: thrown inside the reader only, and caught
/// at its door.
struct Bad {
  std::string what;
};

template <class T, size_t N>
Json List(const std::array<T, N>& a) {
  return Json(std::vector<T>(a.begin(), a.end()));
}

// Amounts must be finite: the JSON library writes NaN and infinity as null, which Amount refuses
// at the next load.
Json TallyJson(const PlayTally& t) {
  return {{"ballMoney", List(t.ballMoney)},   {"dropped", List(t.dropped)},
          {"scored", List(t.scored)},         {"damage", List(t.damage)},
          {"offlineMoney", t.offlineMoney},   {"refundMoney", t.refundMoney},
          {"bestIncome", t.bestIncome},       {"largestOffline", t.largestOffline},
          {"secondsPlayed", t.secondsPlayed}, {"resets", t.resets},
          {"pointsEarned", t.pointsEarned}};
}

Json SamplesJson(const std::vector<PlaySample>& samples) {
  Json a = Json::array();
  // A sample is stored by position as time, money, income, and ReadSamples relies on that same
  // order.
  for (const PlaySample& s : samples) a.push_back({s.time, s.money, s.income});
  return a;
}

// The result points into the parsed document, so it is valid only while that document lives.
const Json& Field(const Json& object, std::string_view name) {
  auto it = object.find(name);
  if (it == object.end()) throw Bad{"'" + std::string(name) + "' is missing"};
  return *it;
}

/// A finite amount of 0 or more.
double Amount(const Json& j, std::string_view name) {
  if (!j.is_number()) throw Bad{"'" + std::string(name) + "' is not a number"};
  double v = j.get<double>();
  if (!std::isfinite(v) || v < 0) throw Bad{"'" + std::string(name) + "' is not an amount of 0 or more"};
  return v;
}

int64_t Count(const Json& j, std::string_view name) {
  // A number written with a decimal point, such as 5.0, is parsed as a float and refused here.
  if (!j.is_number_integer()) throw Bad{"'" + std::string(name) + "' is not a whole number"};
  // The parser keeps non-negative integers as unsigned, so one can exceed what int64_t holds.
  // 9223372036854775808 is one too many: it becomes -1 and the check below refuses it like any
  // negative count.
  int64_t v = j.is_number_unsigned() ? (j.get<uint64_t>() > uint64_t(INT64_MAX) ? -1 : int64_t(j.get<uint64_t>()))
                                     : j.get<int64_t>();
  if (v < 0) throw Bad{"'" + std::string(name) + "' is not a count of 0 or more"};
  return v;
}

template <class T, size_t N, class Read>
void ReadList(const Json& object, std::string_view name, std::array<T, N>& out, Read read) {
  const Json& j = Field(object, name);
  // The length must match exactly, so changing the size of a tally's array makes files written
  // with the old size unreadable.
  if (!j.is_array() || j.size() != N)
    throw Bad{"'" + std::string(name) + "' is not a list of " + std::to_string(N)};
  for (size_t i = 0; i < N; ++i) out[i] = read(j[i], name);
}

PlayTally ReadTally(const Json& j, std::string_view name) {
  if (!j.is_object()) throw Bad{"'" + std::string(name) + "' is not an object"};
  PlayTally t;
  ReadList(j, "ballMoney", t.ballMoney, Amount);
  ReadList(j, "dropped", t.dropped, Count);
  ReadList(j, "scored", t.scored, Count);
  ReadList(j, "damage", t.damage, Amount);
  t.offlineMoney = Amount(Field(j, "offlineMoney"), "offlineMoney");
  t.refundMoney = Amount(Field(j, "refundMoney"), "refundMoney");
  t.bestIncome = Amount(Field(j, "bestIncome"), "bestIncome");
  t.largestOffline = Amount(Field(j, "largestOffline"), "largestOffline");
  t.secondsPlayed = Amount(Field(j, "secondsPlayed"), "secondsPlayed");
  t.resets = Count(Field(j, "resets"), "resets");
  t.pointsEarned = Amount(Field(j, "pointsEarned"), "pointsEarned");
  return t;
}

std::vector<PlaySample> ReadSamples(const Json& object, std::string_view name, size_t most) {
  const Json& j = Field(object, name);
  // The bound is checked before the reserve below, so the file cannot ask for more room than
  // `most` samples.
  if (!j.is_array() || j.size() > most)
    throw Bad{"'" + std::string(name) + "' is not a list of at most " + std::to_string(most)};
  std::vector<PlaySample> out;
  out.reserve(j.size());
  for (const Json& s : j) {
    if (!s.is_array() || s.size() != 3) throw Bad{"'" + std::string(name) + "' holds a sample that is not 3 numbers"};
    // A bad number is reported under the list's name, without the index of its sample.
    out.push_back({Amount(s[0], name), Amount(s[1], name), Amount(s[2], name)});
  }
  return out;
}

PlayStatistics Read(const Json& j) {
  if (!j.is_object()) throw Bad{"not a JSON object"};
  // Checked before the other fields, so a file of another version is reported as that and not as
  // one with a missing field.
  const Json& version = Field(j, "version");
  if (!version.is_number_integer() || version.get<int64_t>() != StatisticsFile::kVersion)
    throw Bad{"'version' is not " + std::to_string(StatisticsFile::kVersion)};
  PlayStatistics s;
  s.run = ReadTally(Field(j, "run"), "run");
  s.allTime = ReadTally(Field(j, "allTime"), "allTime");
  s.recent = ReadSamples(j, "recent", PlayStatistics::kRecentCount);
  s.history = ReadSamples(j, "history", PlayStatistics::kHistoryCount);
  s.historyStep = Amount(Field(j, "historyStep"), "historyStep");
  // Doubled from the first step each time the history filled: never below it, and a
  // few hundred doublings reach past any real play time.
  if (s.historyStep < PlayStatistics::kHistoryFirstStep || s.historyStep > 1e12)
    throw Bad{"'historyStep' is out of range"};
  const Json& resets = Field(j, "resets");
  if (!resets.is_array() || resets.size() > PlayStatistics::kResetMarks)
    throw Bad{"'resets' is not a list of at most " + std::to_string(PlayStatistics::kResetMarks)};
  for (const Json& r : resets) s.resetTimes.push_back(Amount(r, "resets"));
  return s;
}

}  // namespace

std::vector<uint8_t> StatisticsFile::ToBytes(const PlayStatistics& s) {
  Json j = {{"version", kVersion},
            {"run", TallyJson(s.run)},
            {"allTime", TallyJson(s.allTime)},
            {"recent", SamplesJson(s.recent)},
            {"history", SamplesJson(s.history)},
            {"historyStep", s.historyStep},
            {"resets", s.resetTimes}};
  // The line break is harmless to the reader, since JSON allows white space after the value.
  std::string text = j.dump() + "\n";
  return {text.begin(), text.end()};
}

std::optional<PlayStatistics> StatisticsFile::FromBytes(std::span<const uint8_t> bytes, std::string* error) {
  // The size is checked first, so an oversized input is never parsed.
  if (bytes.size() > kMaxBytes) {
    if (error) *error = "larger than " + std::to_string(kMaxBytes) + " bytes";
    return std::nullopt;
  }
  // The last argument turns the parser's exceptions off: bad syntax gives a discarded value,
  // tested next.
  Json j = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
  if (j.is_discarded()) {
    if (error) *error = "not JSON";
    return std::nullopt;
  }
  // Read fills a local record and returns it only when every check has passed, so a throw part way
  // leaves the caller with no half-filled statistics.
  try {
    return Read(j);
  } catch (const Bad& bad) {
    if (error) *error = bad.what;
  } catch (const Json::exception& e) {
    // A number the reader cannot hold (the checks above come first; kept as a last door).
    if (error) *error = e.what();
  }
  return std::nullopt;
}

// Ends in one of three ways: the statistics read, fresh ones with no message when the file is
// missing, or fresh ones with a message and a log note.
StatisticsFile::LoadResult StatisticsFile::Load(Storage& storage) {
  LoadResult result;
  // This case returns before any read or move, so the file stays where it is.
  std::string unusable = storage.Unusable(kFileName);
  if (!unusable.empty()) {
    result.message = std::string(kPlayerMessage);
    result.logNote = std::string(kFileName) + " cannot be read (" + unusable + "); the statistics start afresh";
    return result;
  }
  if (!storage.Exists(kFileName)) return result;
  auto read = storage.Read(kFileName, kMaxBytes);
  // Holds the reason from whichever step failed, the storage read or the parsing, for the one log
  // note below.
  std::string why;
  if (read.status) {
    if (auto s = FromBytes(read.bytes, &why)) {
      result.statistics = std::move(*s);
      return result;
    }
  } else {
    why = read.status.error;
  }
  std::string aside;
  // A failed move does not stop the load: the note then gives the move's error in place of the new
  // name.
  auto moved = storage.MoveAside(kFileName, "unreadable", aside);
  result.message = std::string(kPlayerMessage);
  result.logNote = std::string(kFileName) + " cannot be read (" + why + "); the statistics start afresh" +
                   (moved ? "; the file is kept as " + aside : "; it could not be moved aside: " + moved.error);
  return result;
}

// Takes finished bytes, not the statistics, so building them with ToBytes and writing them can
// happen at different times.
Storage::Status StatisticsFile::Write(Storage& storage, std::span<const uint8_t> bytes, Storage::Flush flush) {
  return storage.WriteDurable(kFileName, bytes, {}, flush);
}

}  // namespace sf
