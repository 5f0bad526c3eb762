#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/base/Math.h"
#include "platform/base/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRef.h"
#include "platform/scene/Handle.h"

namespace sf {

/// How a bolt picks the cell of its texture sheet for each new shape.
enum class LightningBoltAnimationMode : int32_t {
  None = 0,      ///< always cell 0
  Random = 1,    ///< a random cell
  Loop = 2,      ///< the next cell, back to 0 after the last
  PingPong = 3,  ///< the next cell, turning round at either end
};

/// One piece of a bolt's shape, from one point to the next.
struct BoltSegment {
  Vec3 from, to;
};

/// A jagged lightning bolt drawn as the polyline of the LineRenderer on the same object,
/// from a start point to an end point, with a new random shape every `Duration` seconds.
///
/// Each point is an anchor object's world position plus an offset, or the offset taken
/// as an absolute point when there is no anchor. An anchor that goes away while the bolt
/// is shown leaves the bolt pointing where it last was: its last point becomes the
/// absolute position.
///
/// The shape is recursive midpoint displacement: `Generations` passes, each splitting
/// every piece at its midpoint pushed sideways, the largest push halving every pass.
/// Points are drawn in the XY plane.
class Bolt : public ComponentBase<Bolt> {
 public:
  static constexpr std::string_view kTypeName = "Bolt";
  static constexpr int32_t kMaxGenerations = 8;

  ObjectHandle StartObject;
  Vec3 StartPosition{0, 0, 0};
  ObjectHandle EndObject;
  Vec3 EndPosition{0, 0, 0};
  int32_t Generations = 6;
  float Duration = 0.05f;
  /// Seconds left for the current shape.
  float timer = 0;
  float ChaosFactor = 0.15f;
  /// Draws only when Trigger is called; the polyline is hidden once the time runs out.
  bool ManualMode = false;
  int32_t Rows = 1;
  int32_t Columns = 1;
  LightningBoltAnimationMode AnimationMode = LightningBoltAnimationMode::PingPong;
  /// The bolt's own generator, drawn from the engine's source when the bolt is created.
  Random RandomGenerator;

  /// Work list of every generation of the shape being built; empty between shapes.
  std::vector<BoltSegment> segments;
  /// Index in `segments` of the first piece of the newest generation.
  int32_t startIndex = 0;
  /// One sheet cell in texture coordinates: (1/Columns, 1/Rows).
  Vec2 size{1, 1};
  /// Texture offset of each cell, row by row.
  std::vector<Vec2> offsets;
  int32_t animationOffsetIndex = 0;
  int32_t animationPingPongDirection = 1;
  /// Whether the scene draws through an orthographic main camera (every camera of this
  /// engine is one): then the bolt stays in one plane.
  bool orthographic = false;

  void Load(FieldReader& f) override;
  void Created() override;
  void Start() override;
  void Update(float dt) override;

  /// The main camera as the caller found it (null for none), taken in place of the
  /// bolt's own search when it starts: a weapon that draws many bolts looks once.
  /// Call before the bolt starts.
  void UseMainCamera(Camera* camera);

  /// Draws a new shape now.
  void Trigger();
  /// Recomputes `size` and `offsets` from Rows and Columns and sets the polyline's
  /// texture scale; call again after changing either.
  void UpdateFromMaterialChange();

  /// The polyline, or null when the object has none.
  LineRenderer* Line() const { return line_.Get(); }
  /// The sheet cell the last shape showed.
  int32_t ShownCell() const { return shownCell_; }
  /// Segments of every generation the last shape was built from.
  int32_t LastSegmentCount() const { return lastSegments_; }
  /// A unit vector at right angles to the unit direction `d`; (1, 0, 0) for zero.
  static Vec3 GetPerpendicularVector(Vec3 d);

 private:
  void RefreshOrthographic();
  /// Keeps each live anchor's point; once an anchor is gone, its last point stands.
  void FollowAnchors();
  Vec3 AnchoredPoint(ObjectHandle anchor, Vec3 position) const;
  void GenerateLightningBolt(Vec3 start, Vec3 end, int32_t generation, float offsetAmount);
  Vec3 RandomVector(Vec3 from, Vec3 to, float offsetAmount);
  void UpdateLine();
  int32_t SelectOffsetFromAnimationMode();

  ComponentRef<LineRenderer> line_;
  ComponentRef<Camera> camera_;
  bool cameraGiven_ = false;
  int32_t shownCell_ = 0;
  int32_t lastSegments_ = 0;
  // Where each anchor was when last seen, and whether it was seen at all.
  Vec3 lastStart_{0, 0, 0}, lastEnd_{0, 0, 0};
  bool startSeen_ = false, endSeen_ = false;
};

}  // namespace sf
