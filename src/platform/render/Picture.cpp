/*
 * Builds pictures from JSON and computes the facts that drawing needs about them: bounds, a
 * content hash and whether rotation matters. Reading is layered: ReadPictures hands each list
 * element to ReadPicture, which gives each shape its own nested reader and passes it to
 * ReadPicturePart for defaults and range checks. The queries work straight from the parts and
 * cache nothing, so they follow any change to the parts.
 */
#include "platform/render/Picture.h"

#include <algorithm>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/scene/FieldReader.h"

namespace sf {

namespace {

// The first point replaces the box instead of extending it, so the caller's initial square does
// not leak into the bounds of a real picture.
void Grow(Bounds2& b, Vec2 p, bool& first) {
  if (first) {
    b.min = b.max = p;
    first = false;
    return;
  }
  b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
  b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
}

void HashBytes(uint64_t& h, const void* data, size_t n) {
  auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ULL;
}

// A word at a time: pictures are hashed for every sprite drawn each frame.
void HashFloat(uint64_t& h, float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  h = (h ^ u) * 1099511628211ULL;
  // Multiplication carries differences only towards higher bits; folding the upper half down lets
  // them reach the low bits as well.
  h ^= h >> 32;
}
void HashColor(uint64_t& h, Color c) {
  HashFloat(h, c.r), HashFloat(h, c.g), HashFloat(h, c.b), HashFloat(h, c.a);
}

}  // namespace

// The unit square set here survives only if no part supplies a point.
Bounds2 Picture::GetBounds() const {
  Bounds2 b{{-0.5f, -0.5f}, {0.5f, 0.5f}};
  bool first = true;
  // Asked for every sprite drawn each frame: no allocation, no turn when unturned.
  for (const PicturePart& p : parts) {
    float c = 1, s = 0;
    if (p.rotation != 0) c = std::cos(p.rotation * kDegToRad), s = std::sin(p.rotation * kDegToRad);
    // Each point turns about the part's own centre before the offset moves it, so a 2 x 1 box
    // turned 90 degrees measures 1 x 2 wherever it sits.
    auto grow = [&](Vec2 q) { Grow(b, Vec2{q.x * c - q.y * s, q.x * s + q.y * c} + p.offset, first); };
    if (p.shape == SpriteShape::Polygon) {
      for (Vec2 q : p.points) grow(q);
    } else {
      // Circles are bounded by the corners of their box as well, so a turned one can get looser
      // bounds than its visible edge: a unit circle at 45 degrees reports about 1.41 per side.
      Vec2 h = p.size * 0.5f;
      grow({-h.x, -h.y}), grow({h.x, -h.y}), grow({h.x, h.y}), grow({-h.x, h.y});
    }
  }
  return b;
}

// Parts are mixed in list order, so swapping two different parts normally changes the result. A
// field added to PicturePart must be mixed in here too, or pictures differing only in that field
// would share a hash.
uint64_t Picture::Hash() const {
  uint64_t h = 14695981039346656037ULL;
  for (const PicturePart& p : parts) {
    int shape = int(p.shape);
    HashBytes(h, &shape, sizeof shape);
    HashFloat(h, p.size.x), HashFloat(h, p.size.y);
    HashFloat(h, p.offset.x), HashFloat(h, p.offset.y);
    HashFloat(h, p.rotation), HashFloat(h, p.cornerRadius), HashFloat(h, p.outlineWidth);
    for (Vec2 q : p.points) HashFloat(h, q.x), HashFloat(h, q.y);
    HashColor(h, p.color);
    HashColor(h, p.outlineColor);
  }
  return h;
}

bool Picture::IsRotationInvariant() const {
  // An empty picture counts as invariant; several parts never do, even if each is a centred
  // circle.
  if (parts.size() != 1) return parts.empty();
  const PicturePart& p = parts[0];
  return p.shape == SpriteShape::Circle && p.size.x == p.size.y && p.offset == Vec2{};
}

// Works on a copy of the defaults and checks the merged values, so a polygon may take its points
// from the defaults when the data gives none.
PicturePart ReadPicturePart(FieldReader& f, PicturePart d) {
  d.shape = f.Enum("shape", d.shape,
                   {{"circle", SpriteShape::Circle}, {"box", SpriteShape::Box},
                    {"roundedBox", SpriteShape::RoundedBox}, {"polygon", SpriteShape::Polygon}});
  d.size = f.GetVec2("size", d.size);
  if (d.size.x < 0 || d.size.y < 0) f.Fail("size", "sides cannot be negative");
  d.offset = f.GetVec2("offset", d.offset);
  d.rotation = f.Float("rotation", d.rotation);
  d.cornerRadius = f.Float("cornerRadius", d.cornerRadius);
  if (d.cornerRadius < 0) f.Fail("cornerRadius", "cannot be negative");
  if (f.Has("points")) d.points = f.Points("points");
  if (d.shape == SpriteShape::Polygon && d.points.size() < 3)
    f.Fail("points", "a polygon needs at least 3 points");
  d.color = f.GetColor("color", d.color);
  d.outlineColor = f.GetColor("outlineColor", d.outlineColor);
  d.outlineWidth = f.Float("outlineWidth", d.outlineWidth);
  if (d.outlineWidth < 0) f.Fail("outlineWidth", "cannot be negative");
  return d;
}

Picture ReadPicture(FieldReader& f, std::string_view key) {
  const nlohmann::json* v = f.Raw(key);
  if (!v) f.Fail(key, "missing");
  if (!v->is_object() && !v->is_array()) f.Fail(key, "expected a shape or a list of shapes");
  Picture pic;
  // Each part gets its own reader, and Finish runs only after the part's known fields have been
  // read. The location text tells list entries apart, as in field 'icon'[2].
  auto readOne = [&](const nlohmann::json& part, const std::string& where) {
    FieldReader sub = f.Nested(part, where);
    pic.parts.push_back(ReadPicturePart(sub));
    sub.Finish();
  };
  std::string where = "field '" + std::string(key) + "'";
  if (v->is_object()) {
    readOne(*v, where);
  } else {
    for (size_t i = 0; i < v->size(); ++i) readOne((*v)[i], where + "[" + std::to_string(i) + "]");
  }
  return pic;
}

Picture ReadPicture(FieldReader& f, std::string_view key, Picture fallback) {
  // Only an absent key selects the fallback; a key that is present goes through the full checks.
  return f.Has(key) ? ReadPicture(f, key) : fallback;
}

std::vector<Picture> ReadPictures(FieldReader& f, std::string_view key) {
  const nlohmann::json* v = f.Raw(key);
  if (!v) f.Fail(key, "missing");
  if (!v->is_array()) f.Fail(key, "expected a list of pictures");
  std::vector<Picture> pictures;
  for (size_t i = 0; i < v->size(); ++i) {
    // ReadPicture looks its value up by key, which a list element lacks, so the element is wrapped
    // in a one-field object. That lets each entry be a single shape or a list of shapes.
    nlohmann::json one = {{"picture", (*v)[i]}};
    FieldReader sub = f.Nested(one, "field '" + std::string(key) + "'[" + std::to_string(i) + "]");
    pictures.push_back(ReadPicture(sub, "picture"));
  }
  return pictures;
}

}  // namespace sf
