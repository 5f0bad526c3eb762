/*
 * Turns the fields of one JSON object into checked C++ values and throws LoadError at the first
 * bad one. Typed getters fetch their value through Need, which records the key as read; Finish,
 * called after the last getter, uses that record to reject keys nobody asked for. Overloads with a
 * fallback test Has first and then defer to the strict form. References are not resolved here: Ref
 * and Refs queue a path together with the address that will receive the handle.
 */
#include "platform/scene/FieldReader.h"

#include <cmath>
#include <limits>
#include <sstream>

namespace sf {

// The reader keeps a reference to the JSON object, not a copy, so that object must outlive it.
FieldReader::FieldReader(const nlohmann::json& object, std::string where, Engine* engine,
                         std::vector<PendingReference>* references)
    : object_(object), where_(std::move(where)), engine_(engine), references_(references) {
  if (!object_.is_object()) throw LoadError(where_ + ": expected an object");
}

void FieldReader::Fail(std::string_view key, const std::string& what) const {
  throw LoadError(where_ + ": field '" + std::string(key) + "': " + what);
}

// Does not mark the key as read, so a field that is only tested here still fails in Finish. An
// explicit null counts as present: the typed getters then reject it instead of using their
// fallback.
bool FieldReader::Has(std::string_view key) const { return object_.contains(key); }

const nlohmann::json& FieldReader::Need(std::string_view key) {
  auto it = object_.find(key);
  // Fail never returns, so the end iterator is not dereferenced below.
  if (it == object_.end()) Fail(key, "missing");
  Consume(key);
  return *it;
}

// Leaves type checking to the caller. The returned pointer points into the JSON object and is
// valid only as long as that value is.
const nlohmann::json* FieldReader::Raw(std::string_view key) {
  auto it = object_.find(key);
  if (it == object_.end()) return nullptr;
  Consume(key);
  return &*it;
}

namespace {
double NumberOf(const FieldReader& r, std::string_view key, const nlohmann::json& v) {
  if (!v.is_number()) r.Fail(key, "expected a number");
  double d = v.get<double>();
  if (!std::isfinite(d)) r.Fail(key, "expected a finite number");
  return d;
}
}  // namespace

double FieldReader::Double(std::string_view key) { return NumberOf(*this, key, Need(key)); }

float FieldReader::FloatValue(std::string_view key, const nlohmann::json& value) const {
  double d = NumberOf(*this, key, value);
  // Compared as a double before narrowing, because converting a value outside float's range is
  // undefined. For example 1e39 fails here, the largest float being about 3.4e38.
  if (std::abs(d) > double(std::numeric_limits<float>::max())) Fail(key, "out of the range of a float");
  return float(d);
}

float FieldReader::Float(std::string_view key) { return FloatValue(key, Need(key)); }
float FieldReader::Float(std::string_view key, float fallback) {
  return Has(key) ? Float(key) : fallback;
}
float FieldReader::FloatIn(std::string_view key, float fallback, float lo, float hi) {
  float v = Float(key, fallback);
  // Both bounds are allowed. The fallback passes through this check too, and the negated form also
  // catches a NaN fallback, for which every comparison is false.
  if (!(v >= lo && v <= hi)) {
    std::ostringstream range;
    range << "must be from " << lo << " to " << hi;
    Fail(key, range.str());
  }
  return v;
}

int FieldReader::Int(std::string_view key) {
  const auto& v = Need(key);
  // The test is on how the number is stored, so 3.0 is rejected although its value is whole.
  if (!v.is_number_integer()) Fail(key, "expected a whole number");
  // Numbers above INT64_MAX parse as unsigned; reading them as signed would wrap.
  if (v.is_number_unsigned() && v.get<uint64_t>() > uint64_t(INT32_MAX)) Fail(key, "out of the range of a 32-bit integer");
  auto i = v.get<int64_t>();
  // Catches what the unsigned test cannot: negative numbers such as -2147483649, and large values
  // stored as signed.
  if (i < INT32_MIN || i > INT32_MAX) Fail(key, "out of the range of a 32-bit integer");
  return int(i);
}
int FieldReader::Int(std::string_view key, int fallback) { return Has(key) ? Int(key) : fallback; }

bool FieldReader::Bool(std::string_view key) {
  const auto& v = Need(key);
  if (!v.is_boolean()) Fail(key, "expected true or false");
  return v.get<bool>();
}
bool FieldReader::Bool(std::string_view key, bool fallback) { return Has(key) ? Bool(key) : fallback; }

std::string FieldReader::String(std::string_view key) {
  const auto& v = Need(key);
  if (!v.is_string()) Fail(key, "expected a text");
  return v.get<std::string>();
}
std::string FieldReader::String(std::string_view key, std::string fallback) {
  return Has(key) ? String(key) : fallback;
}

Vec2 FieldReader::GetVec2(std::string_view key) {
  const auto& v = Need(key);
  if (!v.is_array() || v.size() != 2) Fail(key, "expected [x, y]");
  return {FloatValue(key, v[0]), FloatValue(key, v[1])};
}
Vec2 FieldReader::GetVec2(std::string_view key, Vec2 fallback) { return Has(key) ? GetVec2(key) : fallback; }

Vec3 FieldReader::GetVec3(std::string_view key, Vec3 fallback) {
  if (!Has(key)) return fallback;
  const auto& v = Need(key);
  if (!v.is_array() || v.size() < 2 || v.size() > 3) Fail(key, "expected [x, y] or [x, y, z]");
  // With two elements z comes from the fallback: [1, 2] with a fallback z of 5 gives (1, 2, 5).
  return {FloatValue(key, v[0]), FloatValue(key, v[1]), v.size() == 3 ? FloatValue(key, v[2]) : fallback.z};
}

namespace {
Color ColorOf(const FieldReader& r, std::string_view key, const nlohmann::json& v) {
  if (v.is_string()) {
    std::string s = v.get<std::string>();
    // The lengths include the '#'. The size is tested first, so an empty string never reaches
    // s[0].
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') r.Fail(key, "expected #rrggbb or #rrggbbaa");
    // Reads the two digits at i as one byte and scales it to 0..1. "#ff8000" gives 255, 128 and 0,
    // so red 1, green about 0.502 and blue 0, with alpha 1 because no fourth pair is present.
    auto hex = [&](size_t i) {
      unsigned x = 0;
      for (size_t k = i; k < i + 2; ++k) {
        char c = s[k];
        int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10
              : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (d < 0) r.Fail(key, "bad hexadecimal digit in colour");
        x = x * 16 + unsigned(d);
      }
      return float(x) / 255.0f;
    };
    return {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
  }
  if (!v.is_array() || v.size() < 3 || v.size() > 4) r.Fail(key, "expected [r, g, b] or [r, g, b, a]");
  // Alpha starts at 1, so a three-element list gives an opaque colour.
  float c[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < v.size(); ++i) {
    double d = NumberOf(r, key, v[i]);
    if (d < 0 || d > 1) r.Fail(key, "colour channels go from 0 to 1");
    c[i] = float(d);
  }
  return {c[0], c[1], c[2], c[3]};
}
}  // namespace

Color FieldReader::GetColor(std::string_view key) { return ColorOf(*this, key, Need(key)); }
Color FieldReader::GetColor(std::string_view key, Color fallback) { return Has(key) ? GetColor(key) : fallback; }

std::vector<Color> FieldReader::Colors(std::string_view key) {
  const auto& v = Need(key);
  if (!v.is_array()) Fail(key, "expected a list of colours");
  std::vector<Color> out;
  // Each entry may use either colour form, and an empty list gives an empty vector. Errors name
  // the list's key but not the entry's position.
  for (const auto& c : v) out.push_back(ColorOf(*this, key, c));
  return out;
}

std::vector<Vec2> FieldReader::Points(std::string_view key) {
  const auto& v = Need(key);
  if (!v.is_array()) Fail(key, "expected a list of [x, y] points");
  std::vector<Vec2> out;
  for (const auto& p : v) {
    if (!p.is_array() || p.size() != 2) Fail(key, "expected [x, y] points");
    out.push_back({FloatValue(key, p[0]), FloatValue(key, p[1])});
  }
  return out;
}

std::vector<std::string> FieldReader::Strings(std::string_view key) {
  const auto& v = Need(key);
  if (!v.is_array()) Fail(key, "expected a list of texts");
  std::vector<std::string> out;
  for (const auto& s : v) {
    if (!s.is_string()) Fail(key, "expected a list of texts");
    out.push_back(s.get<std::string>());
  }
  return out;
}

void FieldReader::Ref(std::string_view key, ObjectHandle& out, ReferenceCheck check) {
  std::string path = String(key);
  if (!references_) Fail(key, "references are not allowed here");
  // Stores the address of `out`, not its value: the handle is written through it later, so moving
  // or destroying the target before then would leave a dangling pointer.
  references_->push_back({path, &out, where_ + ": field '" + std::string(key) + "'", std::move(check)});
}

void FieldReader::OptionalRef(std::string_view key, ObjectHandle& out) {
  // An absent field leaves `out` as it was.
  if (Has(key)) Ref(key, out);
}

void FieldReader::Refs(std::string_view key, std::vector<ObjectHandle>& out, ReferenceCheck check) {
  const auto& v = Need(key);
  if (!v.is_array()) Fail(key, "expected a list of object paths");
  if (!references_) Fail(key, "references are not allowed here");
  // Sized in full before any address is taken. Growing the vector inside the loop could reallocate
  // it and leave the pointers already queued dangling.
  out.assign(v.size(), ObjectHandle{});
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_string()) Fail(key, "expected a list of object paths");
    references_->push_back({v[i].get<std::string>(), &out[i],
                            where_ + ": field '" + std::string(key) + "'[" + std::to_string(i) + "]", check});
  }
}

void FieldReader::Finish() const {
  // Covers this object's own keys only. A nested reader keeps its own record of what was read, so
  // it needs its own Finish call.
  for (auto it = object_.begin(); it != object_.end(); ++it)
    if (!read_.contains(it.key())) throw LoadError(where_ + ": unknown field '" + it.key() + "'");
}

}  // namespace sf
