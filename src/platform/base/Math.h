/*
 * Small value types for vectors and colours, with arithmetic that returns new values, plus angle
 * factors and a capped step between two points.
 */
#pragma once
#include <cmath>

namespace sf {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  // Compares components exactly, with no tolerance.
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  // Avoids the square root, which is enough for comparing distances against a squared limit.
  constexpr float LengthSquared() const { return x * x + y * y; }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  // z defaults to 0, so two floats make a point in the z = 0 plane.
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 XY() const { return {x, y}; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float LengthSquared() const { return x * x + y * y + z * z; }
};

/// RGBA colour with float channels in [0, 1].
struct Color {
  // A default colour is opaque white.
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  /// Linear blend of every channel, t clamped to [0, 1].
  static constexpr Color Lerp(Color a, Color b, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    // Alpha blends like the other channels: from 0.2 to 1.0 at t = 0.25 gives 0.4.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
  }
};

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

/// Moves `from` towards `to` by at most `maxDistance`, landing exactly on `to`
/// when it is within reach.
inline Vec3 MoveTowards(Vec3 from, Vec3 to, float maxDistance) {
  Vec3 d = to - from;
  float dist = d.Length();
  // The zero test matters when maxDistance is negative: equal points would otherwise reach the
  // division by dist.
  if (dist <= maxDistance || dist == 0.0f) return to;
  // From (0, 0, 0) to (3, 4, 0) with maxDistance 2, dist is 5 and the factor 0.4, giving (1.2,
  // 1.6, 0).
  return from + d * (maxDistance / dist);
}

}  // namespace sf
