/*
 * Turns a save record into readable JSON and back, using the member table of SaveData for names,
 * order and field types. Dump writes one key per member, with doubles that JSON cannot express as
 * numbers written as strings. Parse is strict: each member must be present with a fitting type and
 * range, and unknown keys are refused. It reports the first problem as text and hands out data
 * only when everything was accepted.
 */
#include "persistence/SaveDataJson.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

namespace sf {

namespace {

using Json = nlohmann::ordered_json;
constexpr uint64_t kQuietNaN = 0x7ff8000000000000ULL;

// JSON has no literals for infinity or NaN, so these become strings that JsonToDouble reads back.
Json DoubleToJson(double d) {
  if (std::isfinite(d)) return d;
  if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
  uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  if (bits == kQuietNaN) return "NaN";
  char buf[32];
  // Any NaN with other bits keeps them as 16 hex digits, so the round trip preserves the sign and
  // payload. The text is always 6 + 16 = 22 characters long, the length the reader insists on.
  std::snprintf(buf, sizeof buf, "NaN:0x%016" PRIx64, bits);
  return buf;
}

bool JsonToDouble(const Json& j, double& out) {
  if (j.is_number()) {
    // Whole numbers are accepted too, so 5 is read as 5.0.
    out = j.get<double>();
    return true;
  }
  if (!j.is_string()) return false;
  const std::string& s = j.get_ref<const std::string&>();
  if (s == "Infinity") out = std::numeric_limits<double>::infinity();
  else if (s == "-Infinity") out = -std::numeric_limits<double>::infinity();
  else if (s == "NaN") std::memcpy(&out, &kQuietNaN, sizeof out);
  else {
    uint64_t bits = 0;
    char tail = 0;
    // The extra %c catches leftovers: the result is 1 only when nothing follows the hex digits.
    // "NaN:0x7ff800000000000g" has the right length, but the g makes the result 2 and the text is
    // refused.
    if (s.size() != 22 || std::sscanf(s.c_str(), "NaN:0x%16" SCNx64 "%c", &bits, &tail) != 1) return false;
    std::memcpy(&out, &bits, sizeof out);
    // Bits that spell an ordinary number are refused, such as 0x3ff0000000000000, which is 1.0.
    if (!std::isnan(out)) return false;
  }
  return true;
}

bool JsonToInt32(const Json& j, int32_t& out) {
  // Tested first because the library also counts unsigned values as integers, and one beyond the
  // int64_t range would wrap if read as signed. 2147483647 passes, 2147483648 does not.
  if (j.is_number_unsigned()) {
    if (j.get<uint64_t>() > uint64_t(std::numeric_limits<int32_t>::max())) return false;
    out = int32_t(j.get<uint64_t>());
    return true;
  }
  // Numbers written with a fraction stop here, even 1.0.
  if (!j.is_number_integer()) return false;
  int64_t v = j.get<int64_t>();
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
  out = int32_t(v);
  return true;
}

bool JsonToBool(const Json& j, bool& out) {
  if (!j.is_boolean()) return false;
  out = j.get<bool>();
  return true;
}

template <class T, class F>
bool JsonToArray(const Json& j, std::vector<T>& out, F element) {
  if (!j.is_array()) return false;
  // Drops the default entries, which would otherwise stay in front of the parsed ones. The length
  // is not checked here, so the result has as many entries as the JSON array.
  out.clear();
  for (const auto& e : j) {
    T v{};
    if (!element(e, v)) return false;
    out.push_back(v);
  }
  return true;
}

}  // namespace

std::string SaveDataJson::Dump(const SaveData& data) {
  Json j = Json::object();
  for (const auto& m : SaveData::Members()) {
    std::visit(
        [&](auto field) {
          const auto& v = data.*field;
          using F = std::remove_cvref_t<decltype(v)>;
          // Creates the key on first use; the ordered JSON type keeps insertion order, so the text
          // follows the member table.
          Json& slot = j[std::string(m.name)];
          if constexpr (std::is_same_v<F, double>) {
            slot = DoubleToJson(v);
          } else if constexpr (std::is_same_v<F, std::vector<double>>) {
            slot = Json::array();
            for (double d : v) slot.push_back(DoubleToJson(d));
          } else if constexpr (std::is_same_v<F, std::vector<bool>>) {
            slot = Json::array();
            for (bool b : v) slot.push_back(b);
          } else {
            slot = v;
          }
        },
        m.field);
  }
  // Texts from a stream are valid UTF-8; replace rather than throw on any other.
  return j.dump(2, ' ', false, Json::error_handler_t::replace);
}

SaveDataJson::ParseResult SaveDataJson::Parse(std::string_view text) {
  ParseResult r;
  // The last argument turns exceptions off, so malformed text comes back as a discarded value.
  Json j = Json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded()) {
    r.error = "not valid JSON";
    return r;
  }
  if (!j.is_object()) {
    r.error = "the save must be one JSON object";
    return r;
  }
  // Filled apart from the result, so a failure halfway returns only the error and no partly read
  // record.
  SaveData data;
  for (const auto& m : SaveData::Members()) {
    auto it = j.find(std::string(m.name));
    if (it == j.end()) {
      r.error = "member " + std::string(m.name) + " is missing";
      return r;
    }
    bool ok = std::visit(
        [&](auto field) {
          auto& v = data.*field;
          using F = std::remove_cvref_t<decltype(v)>;
          if constexpr (std::is_same_v<F, double>) return JsonToDouble(*it, v);
          if constexpr (std::is_same_v<F, int32_t>) return JsonToInt32(*it, v);
          if constexpr (std::is_same_v<F, bool>) return JsonToBool(*it, v);
          if constexpr (std::is_same_v<F, std::string>) {
            if (!it->is_string()) return false;
            v = it->template get<std::string>();
            return true;
          }
          if constexpr (std::is_same_v<F, std::vector<double>>) return JsonToArray(*it, v, JsonToDouble);
          if constexpr (std::is_same_v<F, std::vector<int32_t>>) return JsonToArray(*it, v, JsonToInt32);
          if constexpr (std::is_same_v<F, std::vector<bool>>) {
            if (!it->is_array()) return false;
            v.clear();
            for (const auto& e : *it) {
              if (!e.is_boolean()) return false;
              v.push_back(e.template get<bool>());
            }
            return true;
          }
          return false;
        },
        m.field);
    if (!ok) {
      r.error = "member " + std::string(m.name) + " has the wrong type or an out-of-range value";
      return r;
    }
  }
  // Every known member has been found by now, so a differing size means extra keys. The loop then
  // names the first of them in the order of the text.
  if (j.size() != SaveData::Members().size()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      bool known = false;
      for (const auto& m : SaveData::Members()) known = known || it.key() == m.name;
      if (!known) {
        r.error = "unknown member " + it.key();
        return r;
      }
    }
  }
  r.data = std::move(data);
  return r;
}

}  // namespace sf
