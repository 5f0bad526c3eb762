/*
 * Builds a bolt on a LineRenderer and checks the line it draws: its shape, its timing, its texture
 * cell and its two ends. A shape starts as one segment, and each generation splits every segment
 * at a displaced midpoint, so points, segments and random draws can all be counted exactly.
 * BoltWorld gives each test its own engine. Its Start must come before the first Trigger or Frame;
 * Trigger then draws a shape at once, while Frame lets the bolt's timer decide.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/EngineComponents.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneLoader.h"
#include "weapons/Bolt.h"
#include "app/WeaponsComponents.h"

using namespace sf;
using Mode = LightningBoltAnimationMode;

namespace {

// A bolt on an object of its own, with a camera (orthographic, as every camera here)
// or without one.
struct BoltWorld {
  // The order of these members matters: they are initialised from top to bottom, and the three
  // references point into the scene that the engine owns.
  Engine engine;
  GameObject& object;
  LineRenderer& line;
  Bolt& bolt;

  explicit BoltWorld(bool withCamera = true)
      : object(MakeObject(engine, withCamera)),
        line(object.AddComponent<LineRenderer>()),
        bolt(object.AddComponent<Bolt>()) {}

  static GameObject& MakeObject(Engine& e, bool withCamera) {
    if (withCamera) e.GetScene().CreateObject("Camera").AddComponent<Camera>();
    return e.GetScene().CreateObject("Bolt");
  }
  // Starts the components without running a frame, so a test can call Trigger itself before the
  // timer has drawn anything.
  void Start() { engine.GetScene().StartPending(); }
  void Frame() { engine.RunSteps(1); }
  void Between(Vec3 from, Vec3 to) {
    bolt.StartPosition = from;
    bolt.EndPosition = to;
  }
};

}  // namespace

TEST(Bolt, AShapeOfGGenerationsHasTwoToTheGPlusOnePointsFromTheSegmentsOfEveryPass) {
  for (int g = 0; g <= Bolt::kMaxGenerations; ++g) {
    SCOPED_TRACE(g);
    BoltWorld w;
    w.bolt.Generations = g;
    w.Between({-1, 2, 0}, {3, -1, 0});
    w.Start();
    w.bolt.Trigger();
    // Every pass doubles the segments and keeps the earlier ones in the count: with g = 2 there
    // are 1 + 2 + 4 = 7 segments in all, and the last 4 give 5 points.
    EXPECT_EQ(w.line.PositionCount(), (1 << g) + 1);
    EXPECT_EQ(w.bolt.LastSegmentCount(), (1 << (g + 1)) - 1);
    EXPECT_TRUE(w.bolt.segments.empty()) << "cleared between shapes";
    EXPECT_EQ(w.line.points.front(), Vec2(-1, 2));
    EXPECT_EQ(w.line.points.back(), Vec2(3, -1));
  }
}

TEST(Bolt, ReusesItsSegmentListFromShapeToShape) {
  BoltWorld w;
  w.bolt.Generations = 8;
  w.Between({0, 0, 0}, {4, 0, 0});
  w.Start();
  w.bolt.Trigger();
  const BoltSegment* list = w.bolt.segments.data();
  size_t capacity = w.bolt.segments.capacity();
  const Vec2* points = w.line.points.data();
  // Eight generations need 2^9 - 1 = 511 segments, the most a bolt can use.
  EXPECT_GE(capacity, 511u);
  for (int i = 0; i < 50; ++i) {
    // i % 9 runs through 0 to 8, so no later shape needs more room than the first one. Equal data
    // pointers then show that neither list was allocated anew.
    w.bolt.Generations = i % 9;
    w.bolt.Trigger();
  }
  EXPECT_EQ(w.bolt.segments.data(), list);
  EXPECT_EQ(w.bolt.segments.capacity(), capacity);
  EXPECT_EQ(w.line.points.data(), points);
}

// Orthographic: one draw per midpoint, pushed at right angles within the plane by
// up to the first offset amount, distance x ChaosFactor.
TEST(Bolt, OneGenerationPushesTheMidpointSidewaysByUpToTheChaosOfTheLength) {
  for (int i = 0; i < 200; ++i) {
    BoltWorld w;
    w.bolt.Generations = 1;
    w.Between({0, 0, 0}, {2, 0, 0});
    w.Start();
    w.bolt.Trigger();
    ASSERT_EQ(w.line.PositionCount(), 3);
    Vec2 mid = w.line.points[1];
    // The segment lies along x, so a push at right angles can change only y. The bound is the
    // length 2 x the default ChaosFactor of 0.15 = 0.3, with the upper end excluded.
    EXPECT_FLOAT_EQ(mid.x, 1.0f);
    EXPECT_GE(mid.y, -0.3f);
    EXPECT_LT(mid.y, 0.3f);
  }
}

// The pushes halve with every pass: no point strays further from the straight line
// than the sum of all passes, a x (1 + 1/2 + 1/4 + ...) < 2a.
TEST(Bolt, PushesHalveFromPassToPass) {
  BoltWorld w;
  w.bolt.Generations = 6;
  w.Between({0, 0, 0}, {10, 0, 0});
  w.Start();
  float widest = 0;
  for (int i = 0; i < 100; ++i) {
    w.bolt.Trigger();
    ASSERT_EQ(w.line.PositionCount(), 65);
    for (Vec2 p : w.line.points) widest = std::max(widest, std::abs(p.y));
  }
  // The first push is at most 10 x 0.15 = 1.5, and six passes add up to 1.5 x (1 + 1/2 + ... +
  // 1/32), about 2.95, just under the bound of 3.
  EXPECT_LT(widest, 2 * 1.5f);
  EXPECT_GT(widest, 1.0f) << "the first pass alone reaches up to 1.5";
}

// Outside orthographic mode a midpoint takes two draws (distance, then angle), inside
// it one; the texture cell takes none in ping-pong mode.
TEST(Bolt, DrawsFromItsOwnGeneratorInTheOrderOfItsMidpoints) {
  for (bool camera : {true, false}) {
    SCOPED_TRACE(camera ? "orthographic" : "perspective");
    BoltWorld w(camera);
    w.bolt.Generations = 2;  // three midpoints
    w.Between({0, 0, 0}, {1, 1, 0});
    w.Start();
    // A frame has to run first: the mode is checked only after it, and the copy of the generator
    // must be taken after whatever the frame itself drew.
    w.Frame();
    ASSERT_EQ(w.bolt.orthographic, camera);
    Random copy = w.bolt.RandomGenerator;
    Random global = w.engine.GetRandom();
    w.bolt.Trigger();
    // Two generations have 1 + 2 = 3 midpoints, so 3 draws with a camera and 6 without.
    for (int i = 0; i < (camera ? 3 : 6); ++i) copy.NextDouble();
    // Both generators give the same next number only if the bolt made exactly as many draws as the
    // copy; one more or one fewer would put them out of step.
    EXPECT_EQ(copy.NextU64(), w.bolt.RandomGenerator.NextU64());
    EXPECT_EQ(global.NextU64(), w.engine.GetRandom().NextU64()) << "the game's own source is left alone";
  }
}

TEST(Bolt, OutsideOrthographicModeAMidpointStaysAtItsDistanceAroundTheSegment) {
  BoltWorld w(false);
  w.bolt.Generations = 1;
  w.Between({0, 0, 0}, {2, 0, 0});
  w.Start();
  for (int i = 0; i < 100; ++i) {
    w.bolt.Trigger();
    Vec2 mid = w.line.points[1];
    EXPECT_NEAR(mid.x, 1.0f, 1e-5);
    // Distance (r1 + 0.1) x 0.3 in [0.03, 0.33), of which the plane shows a part.
    EXPECT_LT(std::abs(mid.y), 0.33f);
  }
  // A zero direction has no perpendicular, so a fixed unit vector along x stands in and nothing is
  // divided by a zero length.
  EXPECT_EQ(Bolt::GetPerpendicularVector({0, 0, 0}), Vec3(1, 0, 0));
  // The three axes are the directions where a cross product with a fixed axis could vanish; the
  // other two are tilted, one within the plane and one close to the z axis.
  for (Vec3 d : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}, Vec3{0.6f, -0.8f, 0}, Vec3{0.2f, 0.3f, -0.93f}}) {
    Vec3 p = Bolt::GetPerpendicularVector(d);
    EXPECT_NEAR(p.x * d.x + p.y * d.y + p.z * d.z, 0.0f, 1e-5);
    EXPECT_NEAR(p.Length(), 1.0f, 1e-5);
  }
}

// Frames of 0.02 s against a duration of 0.05 s: a frame that overshoots by t makes
// the next shape last 0.05 - t, so shapes come two and three frames apart, 2.5 on
// average, rather than every third frame.
TEST(Bolt, ANewShapeEveryDurationCarryingTheOvershoot) {
  BoltWorld w;
  w.Between({0, 0, 0}, {3, 0, 0});
  w.Start();
  std::vector<int> drawn;
  std::vector<Vec2> last;
  for (int frame = 1; frame <= 100; ++frame) {
    w.Frame();
    // The points are random, so a new shape shows as a changed list. The list starts empty, which
    // makes a shape in frame 1 count too.
    if (w.line.points != last) drawn.push_back(frame);
    last = w.line.points;
  }
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn.front(), 1) << "the first frame draws";
  for (size_t i = 1; i < drawn.size(); ++i) EXPECT_TRUE(drawn[i] - drawn[i - 1] == 2 || drawn[i] - drawn[i - 1] == 3);
  // 100 frames of 0.02 s are 2 s, and 2 / 0.05 = 40 shapes. Without carrying the overshoot there
  // would be one every third frame, about 34.
  EXPECT_NEAR(double(drawn.size()), 40.0, 1.0);
  w.bolt.timer = -0.01f;
  w.bolt.Trigger();
  // The overshoot is taken off the new period: 0.05 - 0.01 = 0.04. Time still left is not added,
  // so from 0.03 the timer goes to 0.05 and not to 0.08.
  EXPECT_FLOAT_EQ(w.bolt.timer, 0.04f);
  w.bolt.timer = 0.03f;
  w.bolt.Trigger();
  EXPECT_FLOAT_EQ(w.bolt.timer, 0.05f) << "an early trigger starts a whole period";
}

TEST(Bolt, InManualModeAShapeShowsUntilItsTimeRunsOutThenTheBoltIsHidden) {
  BoltWorld w;
  w.bolt.ManualMode = true;
  w.bolt.Duration = 0.1f;
  w.Between({0, 0, 0}, {3, 0, 0});
  w.Start();
  w.Frame();
  // In manual mode a frame alone draws nothing; the first shape waits for Trigger.
  EXPECT_EQ(w.line.PositionCount(), 0);
  w.bolt.timer = 0.1f;
  w.bolt.Trigger();
  // The default of six generations gives 2^6 + 1 = 65 points.
  EXPECT_EQ(w.line.PositionCount(), 65);
  // Four frames make 0.08 s, still inside the 0.1 s, and the three after the check bring it to
  // 0.14 s. The fifth frame, which lands right on the limit, is left unchecked because rounding
  // could decide it either way.
  w.Frame();
  w.Frame();
  w.Frame();
  w.Frame();
  EXPECT_EQ(w.line.PositionCount(), 65);
  w.Frame();
  w.Frame();
  w.Frame();
  EXPECT_EQ(w.line.PositionCount(), 0);
  for (int i = 0; i < 20; ++i) w.Frame();
  EXPECT_EQ(w.line.PositionCount(), 0) << "hidden until the next trigger";
}

TEST(Bolt, PicksTheCellOfEachShapeByItsAnimationMode) {
  struct Case {
    Mode mode;
    int columns;
    std::vector<int> cells;
  };
  // Ping-pong over three cells repeats after four shapes, as the end cells aren't shown twice in a
  // row. With a single column every mode must stay on cell 0.
  const Case cases[] = {
      {Mode::PingPong, 3, {0, 1, 2, 1, 0, 1, 2, 1}},
      {Mode::Loop, 3, {0, 1, 2, 0, 1, 2}},
      {Mode::None, 3, {0, 0, 0}},
      {Mode::PingPong, 2, {0, 1, 0, 1}},
      {Mode::PingPong, 1, {0, 0, 0, 0}},
      {Mode::Loop, 1, {0, 0, 0}},
      {Mode::Random, 1, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.mode));
    SCOPED_TRACE(c.columns);
    BoltWorld w;
    w.bolt.AnimationMode = c.mode;
    w.bolt.Columns = c.columns;
    w.Between({0, 0, 0}, {1, 0, 0});
    w.Start();
    std::vector<int> cells;
    for (size_t i = 0; i < c.cells.size(); ++i) {
      w.bolt.Trigger();
      cells.push_back(w.bolt.ShownCell());
      // With one row the offset is the cell over the columns: cell 2 of 3 starts at 2/3 of the
      // width.
      EXPECT_EQ(w.line.textureOffset, Vec2(float(cells.back()) / float(c.columns), 0));
    }
    EXPECT_EQ(cells, c.cells);
  }
}

TEST(Bolt, RandomCellsCoverTheWholeSheetOfRowsAndColumns) {
  BoltWorld w;
  w.bolt.AnimationMode = Mode::Random;
  w.bolt.Rows = 2;
  w.bolt.Columns = 3;
  w.Between({0, 0, 0}, {1, 0, 0});
  w.Start();
  EXPECT_EQ(w.line.textureScale, Vec2(1.0f / 3, 0.5f));
  ASSERT_EQ(w.bolt.offsets.size(), 6u);
  // Cells are numbered row by row: 4 = 1 x 3 + 1, so the offset is 1/3 across and 1/2 along the
  // other axis.
  EXPECT_EQ(w.bolt.offsets[4], Vec2(1.0f / 3, 0.5f)) << "cell 4 is column 1 of row 1";
  std::vector<int> seen(6, 0);
  for (int i = 0; i < 300; ++i) {
    w.bolt.Trigger();
    seen[size_t(w.bolt.ShownCell())]++;
  }
  // 300 shapes over 6 cells average 50 each; the bound of 20 is low enough that chance alone
  // hardly ever breaks it.
  for (int n : seen) EXPECT_GT(n, 20);
}

// Anchored points follow their objects; an anchor never set is an absolute point, and
// an anchor removed while the bolt is shown leaves the bolt at its last position.
TEST(Bolt, AnchorsFollowTheirObjectsAndAGoneAnchorLeavesItsLastPoint) {
  BoltWorld w;
  Scene& s = w.engine.GetScene();
  GameObject& from = s.CreateObject("From");
  from.SetWorldPosition({1, 1, 0});
  GameObject& to = s.CreateObject("To");
  to.SetWorldPosition({4, 2, 0});
  w.bolt.Generations = 2;
  w.bolt.StartObject = from.Handle();
  // With an anchor set, the position is an offset from the object: (1, 1) + (0, 0.5) gives (1,
  // 1.5), and at the other end (4, 2) + (0.5, 0) gives (4.5, 2).
  w.bolt.StartPosition = {0, 0.5f, 0};
  w.bolt.EndObject = to.Handle();
  w.bolt.EndPosition = {0.5f, 0, 0};
  w.Start();
  w.Frame();
  EXPECT_EQ(w.line.points.front(), Vec2(1, 1.5f));
  EXPECT_EQ(w.line.points.back(), Vec2(4.5f, 2));
  to.SetWorldPosition({5, 3, 0});
  w.bolt.Trigger();
  EXPECT_EQ(w.line.points.back(), Vec2(5.5f, 3));
  s.Destroy(to);
  w.Frame();
  w.bolt.Trigger();
  EXPECT_EQ(w.line.points.back(), Vec2(5.5f, 3));
  // When the anchor goes, the handle is cleared and the offset (0.5, 0) is replaced by the last
  // world point (5.5, 3). Both must change together, or the old offset would be read as an
  // absolute point near the origin.
  EXPECT_TRUE(w.bolt.EndObject.IsNull());
  EXPECT_EQ(w.bolt.EndPosition, Vec3(5.5f, 3, 0));

  BoltWorld bare;
  bare.Between({1, 2, 0}, {-3, 4, 0});
  bare.Start();
  bare.bolt.Trigger();
  EXPECT_EQ(bare.line.points.front(), Vec2(1, 2));
  EXPECT_EQ(bare.line.points.back(), Vec2(-3, 4));
}

TEST(Bolt, ScenesWithGenerationsOrSheetsOutOfRangeAreRejectedWhenLoaded) {
  struct Case {
    const char* field;
    int value;
  };
  // 9 and -1 lie just outside the allowed 0 to 8 generations; a sheet needs at least one row and
  // one column.
  for (Case c : {Case{"Generations", 9}, Case{"Generations", -1}, Case{"Rows", 0}, Case{"Columns", -2}}) {
    SCOPED_TRACE(c.field);
    Engine engine;
    ComponentRegistry r;
    RegisterPlatformComponents(r);
    RegisterWeaponsComponents(r);
    nlohmann::json scene = {{"objects", {{{"name", "Bolt"}, {"components", {{{"type", "LineRenderer"}},
                                                                             {{"type", "Bolt"}, {c.field, c.value}}}}}}}};
    try {
      SceneLoader(engine, r).LoadJson(scene, "bolt.json");
      ADD_FAILURE() << "loaded";
    } catch (const LoadError& e) {
      // The message must name the field, so that whoever edits the scene can find the bad value.
      EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
    }
  }
  Engine engine;
  ComponentRegistry r;
  RegisterPlatformComponents(r);
  RegisterWeaponsComponents(r);
  // The same kind of scene with values in range, including the limit of 8 generations, must load;
  // this shows that the cases above fail for their value and not for the way the scene is built.
  nlohmann::json good = {{"objects", {{{"name", "Bolt"}, {"components", {{{"type", "LineRenderer"}},
      {{"type", "Bolt"}, {"Generations", 8}, {"Rows", 2}, {"Columns", 4}, {"AnimationMode", "Loop"}}}}}}}};
  EXPECT_NO_THROW(SceneLoader(engine, r).LoadJson(good, "bolt.json"));
}
