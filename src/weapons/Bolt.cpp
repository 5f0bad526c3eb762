/*
 * Draws a jagged line between two points, each of which may hang on an object, and replaces its
 * shape whenever the timer runs out. Start has to come first: it binds the line and fills the
 * table of texture cells. Each Update tracks the anchors and counts the timer down, and Trigger
 * builds a shape when it is spent. GenerateLightningBolt appends generation after generation to
 * the shared segment list, with startIndex marking the newest; UpdateLine copies that one to the
 * line, empties the list and picks the cell.
 */
#include "weapons/Bolt.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"

namespace sf {

namespace {

// Compared with squared lengths, so a vector shorter than about 0.00001 counts as zero.
constexpr float kZeroSquared = 1e-10f;
// Every piece of every generation of the largest shape, and its points.
constexpr size_t kMaxSegments = (size_t(1) << (Bolt::kMaxGenerations + 1)) - 1;
// With 8 generations that makes 1 + 2 + 4 and so on up to 256 = 511 segments, and the last 256
// join 257 points.
constexpr size_t kMaxPoints = (size_t(1) << Bolt::kMaxGenerations) + 1;

float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
Vec3 Normalized(Vec3 v) {
  float l = v.Length();
  return l * l > kZeroSquared ? v * (1.0f / l) : Vec3{0, 0, 0};
}
// Rotates v about the unit axis k by `degrees` (Rodrigues' formula).
Vec3 RotateAbout(Vec3 v, Vec3 k, float degrees) {
  float a = degrees * kDegToRad, c = std::cos(a), s = std::sin(a);
  return v * c + Cross(k, v) * s + k * (Dot(k, v) * (1 - c));
}

}  // namespace

void Bolt::Load(FieldReader& f) {
  f.OptionalRef("StartObject", StartObject);
  StartPosition = f.GetVec3("StartPosition", StartPosition);
  f.OptionalRef("EndObject", EndObject);
  EndPosition = f.GetVec3("EndPosition", EndPosition);
  Generations = f.Int("Generations", Generations);
  if (Generations < 0 || Generations > kMaxGenerations)
    f.Fail("Generations", "must lie in 0 to 8, not " + std::to_string(Generations));
  Duration = f.Float("Duration", Duration);
  ChaosFactor = f.Float("ChaosFactor", ChaosFactor);
  ManualMode = f.Bool("ManualMode", ManualMode);
  Rows = f.Int("Rows", Rows);
  if (Rows < 1) f.Fail("Rows", "a texture sheet has at least 1 row, not " + std::to_string(Rows));
  Columns = f.Int("Columns", Columns);
  if (Columns < 1) f.Fail("Columns", "a texture sheet has at least 1 column, not " + std::to_string(Columns));
  AnimationMode = f.Enum("AnimationMode", AnimationMode,
                         {{"None", LightningBoltAnimationMode::None},
                          {"Random", LightningBoltAnimationMode::Random},
                          {"Loop", LightningBoltAnimationMode::Loop},
                          {"PingPong", LightningBoltAnimationMode::PingPong}});
}

// Each bolt draws from its own generator, so shapes replay with the game's seed.
void Bolt::Created() { RandomGenerator = GetEngine().GetRandom().Fork(); }

// A null camera counts as given too, so Start does not search again.
void Bolt::UseMainCamera(Camera* camera) {
  camera_ = ComponentRef<Camera>(camera);
  cameraGiven_ = true;
}

void Bolt::Start() {
  if (!cameraGiven_) camera_ = ComponentRef<Camera>(FindMainCamera(GetScene()));
  RefreshOrthographic();
  segments.reserve(kMaxSegments);
  line_ = ComponentRef<LineRenderer>::On(&Object());
  if (LineRenderer* line = Line()) {
    line->useWorldSpace = true;
    line->points.reserve(kMaxPoints);
    line->points.clear();
  }
  FollowAnchors();
  UpdateFromMaterialChange();
}

void Bolt::Update(float dt) {
  RefreshOrthographic();
  FollowAnchors();
  // The timer begins at 0, so the first update already draws. In manual mode running out only
  // blanks the line and rearms the timer.
  if (timer <= 0) {
    if (ManualMode) {
      timer = Duration;
      if (LineRenderer* line = Line()) line->points.clear();
    } else {
      Trigger();
    }
  }
  timer -= dt;
}

// Every camera of this engine projects orthographically: the bolt is flat while the
// scene's main camera, found once when the bolt starts (a search of the whole scene)
// or handed over by the weapon that draws it, still exists.
void Bolt::RefreshOrthographic() { orthographic = camera_.Get() != nullptr; }

void Bolt::FollowAnchors() {
  auto follow = [this](ObjectHandle& anchor, Vec3& position, Vec3& last, bool& seen) {
    if (anchor.IsNull()) return;
    if (const GameObject* o = GetScene().Get(anchor)) {
      last = o->WorldPosition();
      seen = true;
    } else {
      // The offset turns absolute: an anchor last seen at (2, 3) with offset (0, 1) leaves the
      // point (2, 4). Clearing the handle keeps the next call from adding it twice.
      if (seen) position = last + position;
      anchor = {};
      seen = false;
    }
  };
  follow(StartObject, StartPosition, lastStart_, startSeen_);
  follow(EndObject, EndPosition, lastEnd_, endSeen_);
}

Vec3 Bolt::AnchoredPoint(ObjectHandle anchor, Vec3 position) const {
  const GameObject* o = GetScene().Get(anchor);
  return o ? o->WorldPosition() + position : position;
}

void Bolt::Trigger() {
  // An overrun shortens the next shape: with Duration 0.05 and the timer at -0.01, 0.04 is left. A
  // call while time remains gets the full Duration.
  timer = Duration + std::min(0.0f, timer);
  // Trigger can be called between updates, so an anchor gone since the last one must turn absolute
  // before AnchoredPoint would read its bare offset as a point.
  FollowAnchors();
  Vec3 start = AnchoredPoint(StartObject, StartPosition);
  Vec3 end = AnchoredPoint(EndObject, EndPosition);
  startIndex = 0;
  GenerateLightningBolt(start, end, Generations, 0);
  UpdateLine();
}

void Bolt::GenerateLightningBolt(Vec3 start, Vec3 end, int32_t generation, float offsetAmount) {
  if (generation < 0 || generation > kMaxGenerations) return;
  if (orthographic) start.z = end.z = std::min(start.z, end.z);
  segments.push_back({start, end});
  if (generation == 0) return;
  // Trigger passes 0, so the first push scales with the bolt: a length of 10 at ChaosFactor 0.15
  // allows 1.5, the next pass 0.75.
  if (offsetAmount <= 0) offsetAmount = (end - start).Length() * ChaosFactor;
  // With two passes startIndex goes 0, 1, 3: one piece, then two, then four at indices 3 to 6.
  // Older generations stay in the list.
  for (int32_t pass = 0; pass < generation; ++pass) {
    int32_t first = startIndex;
    startIndex = int32_t(segments.size());
    for (int32_t i = first; i < startIndex; ++i) {
      // A copy: the appends below could move the list.
      BoltSegment s = segments[size_t(i)];
      Vec3 mid = (s.from + s.to) * 0.5f + RandomVector(s.from, s.to, offsetAmount);
      segments.push_back({s.from, mid});
      segments.push_back({mid, s.to});
    }
    offsetAmount *= 0.5f;
  }
}

Vec3 Bolt::RandomVector(Vec3 from, Vec3 to, float offsetAmount) {
  Vec3 d = Normalized(to - from);
  if (orthographic) {
    float r = float(RandomGenerator.NextDouble());
    float o = r * offsetAmount * 2 - offsetAmount;
    // The direction turned by 90 degrees in the XY plane; d.z is 0 here because both ends were
    // given the same z.
    return {-d.y * o, d.x * o, d.z * o};
  }
  Vec3 side = GetPerpendicularVector(d);
  float r1 = float(RandomGenerator.NextDouble());
  float r2 = float(RandomGenerator.NextDouble());
  // The 0.1 keeps a draw of 0 from leaving the midpoint on the straight line.
  float distance = (r1 + 0.1f) * offsetAmount;
  return RotateAbout(side, d, r2 * 360.0f) * distance;
}

// Two components are set to 1 and the third solved for a zero dot product: (3, 2, 1) gives (-1, 1,
// 1) before normalizing. The branches pick a divisor that is not zero; in the last one, az is
// greater than ay.
Vec3 Bolt::GetPerpendicularVector(Vec3 d) {
  if (d.LengthSquared() < kZeroSquared) return {1, 0, 0};
  float ax = std::abs(d.x), ay = std::abs(d.y), az = std::abs(d.z);
  Vec3 p;
  if (ax >= ay && ay >= az) p = {-(d.y + d.z) / d.x, 1, 1};
  else if (ay >= az) p = {1, -(d.x + d.z) / d.y, 1};
  else p = {1, 1, -(d.x + d.y) / d.z};
  return Normalized(p);
}

// The newest generation's pieces, from start to end, become the polyline. A shape that
// produced no segment (a generation count outside 0 to 8 set at run time) hides it.
void Bolt::UpdateLine() {
  int32_t count = int32_t(segments.size());
  lastSegments_ = count;
  // Pieces share their ends, so four pieces (count 7, startIndex 3) need five points.
  int32_t n = count > startIndex ? count - startIndex + 1 : 0;
  LineRenderer* line = Line();
  if (line) line->points.resize(size_t(n));
  if (n < 1) {
    segments.clear();
    return;
  }
  if (line) {
    line->points[0] = segments[size_t(startIndex)].from.XY();
    for (int32_t k = 1; startIndex + k - 1 < count; ++k) line->points[size_t(k)] = segments[size_t(startIndex + k - 1)].to.XY();
  }
  segments.clear();
  int32_t cell = SelectOffsetFromAnimationMode();
  // None yields -1, and PingPong on a single cell steps to -1 and 1; each falls back to cell 0.
  shownCell_ = cell >= 0 && cell < int32_t(offsets.size()) ? cell : 0;
  if (line && !offsets.empty()) line->textureOffset = offsets[size_t(shownCell_)];
}

int32_t Bolt::SelectOffsetFromAnimationMode() {
  int32_t cells = int32_t(offsets.size());
  int32_t c = -1;
  switch (AnimationMode) {
    case LightningBoltAnimationMode::PingPong:
      c = animationOffsetIndex;
      animationOffsetIndex += animationPingPongDirection;
      // Turning back to cells - 2 shows the end cell once: four cells run 0, 1, 2, 3, 2, 1, 0, 1.
      if (animationOffsetIndex >= cells) {
        animationOffsetIndex = cells - 2;
        animationPingPongDirection = -1;
      } else if (animationOffsetIndex < 0) {
        animationOffsetIndex = 1;
        animationPingPongDirection = 1;
      }
      break;
    case LightningBoltAnimationMode::Loop:
      c = animationOffsetIndex;
      animationOffsetIndex = c + 1 >= cells ? 0 : c + 1;
      break;
    case LightningBoltAnimationMode::Random: c = RandomGenerator.Range(0, cells); break;
    case LightningBoltAnimationMode::None: c = -1; break;
  }
  return c;
}

// Rows and Columns below 1 (set at run time; scene data cannot hold them) count as 1.
void Bolt::UpdateFromMaterialChange() {
  int32_t rows = std::max(Rows, 1), columns = std::max(Columns, 1);
  size = {1.0f / float(columns), 1.0f / float(rows)};
  if (LineRenderer* line = Line()) line->textureScale = size;
  offsets.resize(size_t(rows) * size_t(columns));
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t c = 0; c < columns; ++c)
      offsets[size_t(r * columns + c)] = {float(c) / float(columns), float(r) / float(rows)};
}

}  // namespace sf
