#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace sf {

enum class SpriteShape { Circle, Box, RoundedBox, Polygon };

/// A picture drawn from a shape described in data, tinted by `color`. Its size is in
/// the object's local units, so it follows the object's scale.
class SpriteRenderer : public ComponentBase<SpriteRenderer> {
 public:
  static constexpr std::string_view kTypeName = "SpriteRenderer";
  SpriteShape shape = SpriteShape::Circle;
  Vec2 size{1, 1};
  float cornerRadius = 0.1f;
  std::vector<Vec2> points;
  Color color = Color::White();
  Color outlineColor{0, 0, 0, 0};
  float outlineWidth = 0;
  int sortingOrder = 0;
  bool visible = true;
  void Load(FieldReader& f) override;
};

enum class TextAlign { Left, Center, Right };

/// A text label. Under a world object it rides with it (hit points on a ball, the
/// price on a weapon spot); the screen layer draws labels of UI objects.
class TextLabel : public ComponentBase<TextLabel> {
 public:
  static constexpr std::string_view kTypeName = "TextLabel";
  std::string text;
  Color color = Color::White();
  float fontSize = 0.3f;  ///< world units for world labels, design pixels on screen
  TextAlign align = TextAlign::Center;
  bool visible = true;
  void SetText(std::string t) { text = std::move(t); }
  void Load(FieldReader& f) override;
};

/// A polyline through `points`, drawn from `startWidth` to `endWidth` with a colour
/// blend along it. Points are world positions when `useWorldSpace`, otherwise local to
/// the object. The point count is fixed by the data; SetPosition never allocates.
class LineRenderer : public ComponentBase<LineRenderer> {
 public:
  static constexpr std::string_view kTypeName = "LineRenderer";
  std::vector<Vec3> points{{0, 0, 0}, {0, 0, 0}};
  bool useWorldSpace = true;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::White();
  Color endColor = Color::White();
  /// The material's texture tiling and scroll along the line.
  Vec2 textureScale{1, 1};
  Vec2 textureOffset{0, 0};
  int sortingOrder = 0;
  bool visible = true;
  int PositionCount() const { return int(points.size()); }
  /// Ignored for an index outside the line.
  void SetPosition(int index, Vec3 p) {
    if (index >= 0 && index < int(points.size())) points[size_t(index)] = p;
  }
  void Load(FieldReader& f) override;
};

/// A particle effect. The game only plays, stops and clears it and sets how long its
/// particles live; the drawing backend emits and moves them. Particles leave the
/// object within `spread` degrees around its up axis at `startSpeed`, so the effect
/// reaches about startSpeed x startLifetime.
class ParticleSystem : public ComponentBase<ParticleSystem> {
 public:
  static constexpr std::string_view kTypeName = "ParticleSystem";
  float startLifetime = 1.0f;  ///< seconds
  float startSpeed = 1.0f;     ///< world units per second
  float startSize = 0.2f;      ///< world units
  float endSize = 0.2f;
  float emissionRate = 20.0f;  ///< particles per second while playing
  float spread = 360.0f;       ///< degrees
  Color startColor = Color::White();
  Color endColor{1, 1, 1, 0};
  /// Keeps emitting until stopped; otherwise stops by itself after one lifetime.
  bool loop = true;
  bool playOnAwake = false;
  int sortingOrder = 0;

  void Play() { playing_ = true; }
  /// Stops emitting; particles already out live on until Clear or their end.
  void Stop() { playing_ = false; }
  /// Removes the particles already out.
  void Clear() { ++clearCount_; }
  bool IsPlaying() const { return playing_; }
  /// Grows by one with every Clear, so a backend can tell it must drop its particles.
  uint32_t ClearCount() const { return clearCount_; }
  void Load(FieldReader& f) override;

 private:
  bool playing_ = false;
  uint32_t clearCount_ = 0;
};

/// An orthographic camera: `orthographicSize` is half the visible height in world
/// units; the visible width follows the screen's aspect.
class Camera : public ComponentBase<Camera> {
 public:
  static constexpr std::string_view kTypeName = "Camera";
  float orthographicSize = 8.0f;
  Color background{0.1f, 0.1f, 0.15f, 1};
  /// Screen size in design units the camera renders to.
  Vec2 viewport{540, 960};
  /// Screen point (design units, origin top left, y down) to world point.
  Vec2 ScreenToWorld(Vec2 screen) const;
  Vec2 WorldToScreen(Vec2 world) const;
  void Load(FieldReader& f) override;
};

}  // namespace sf
