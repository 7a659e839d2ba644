/*
 * Plain value types whose arithmetic returns new values, while the compound assignments change the
 * left side in place. Vector2 and Vector3 convert into each other implicitly, so 2D and 3D code
 * can mix, at the price of losing z on the way to 2D. The Lerp functions clamp t to 0..1, and the
 * MoveTowards functions land exactly on the target once it is within reach. Equality compares
 * floats exactly; Mathf::Approximately is the tolerant test.
 */
#pragma once
// Small vector and colour types with the helpers the game uses.
#include <algorithm>
#include <cmath>

namespace tavlo {

// a + b, stopping at the ends of int instead of overflowing: counters saturate.
constexpr int AddSaturated(int a, long long b) {
  // Summed in 64 bits before the range test: 2147483647 + 1 gives 2147483648 here, which is then
  // cut to 2147483647.
  long long s = static_cast<long long>(a) + b;
  return s > 2147483647LL ? 2147483647 : s < -2147483648LL ? static_cast<int>(-2147483648LL) : static_cast<int>(s);
}
// A number as an int, saturated (NaN reads as 0): no undefined cast of a huge score.
constexpr int ToIntSaturated(double v) {
  // Only NaN differs from itself, and it is tested first because both range comparisons are false
  // for it. In range, the cast drops the fraction: -2.9 gives -2.
  return v != v               ? 0
         : v >= 2147483647.0  ? 2147483647
         : v <= -2147483648.0 ? static_cast<int>(-2147483648LL)
                              : static_cast<int>(v);
}

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vector2& operator-=(Vector2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  Vector2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  constexpr bool operator==(const Vector2&) const = default;
  float magnitude() const { return std::sqrt(x * x + y * y); }
  float sqrMagnitude() const { return x * x + y * y; }
  Vector2 normalized() const {
    float m = magnitude();
    // A vector too short to have a dependable direction gives zero instead of a division by almost
    // nothing, so callers must expect a zero result.
    return m > 1e-6f ? Vector2{x / m, y / m} : Vector2{};
  }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
  static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    return a + (b - a) * t;
  }
  static Vector2 MoveTowards(Vector2 cur, Vector2 target, float maxDelta) {
    Vector2 d = target - cur;
    float m = d.magnitude();
    // The second test keeps a zero distance out of the division below. From (0,0) to (3,4) with
    // maxDelta 2 the distance is 5, the direction (0.6, 0.8) and the result (1.2, 1.6).
    if (m <= maxDelta || m < 1e-9f) return target;
    return cur + d / m * maxDelta;
  }
  static constexpr Vector2 zero() { return {0, 0}; }
  static constexpr Vector2 one() { return {1, 1}; }
  // Up is positive y, so adding up() raises y.
  static constexpr Vector2 up() { return {0, 1}; }
  static constexpr Vector2 down() { return {0, -1}; }
  static constexpr Vector2 left() { return {-1, 0}; }
  static constexpr Vector2 right() { return {1, 0}; }
};
constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Implicit on purpose of mixing with 2D code; z starts at 0.
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
  // Drops z without notice: a Vector3 passed through a Vector2 comes back with z 0.
  constexpr operator Vector2() const { return {x, y}; }
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  Vector3& operator-=(Vector3 o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  constexpr bool operator==(const Vector3&) const = default;
  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    return a + (b - a) * t;
  }
  static Vector3 MoveTowards(Vector3 cur, Vector3 target, float maxDelta) {
    Vector3 d = target - cur;
    float m = d.magnitude();
    // Same rule as in Vector2, with z counted in the distance.
    if (m <= maxDelta || m < 1e-9f) return target;
    return cur + d / m * maxDelta;
  }
  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
};
constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

struct Color {
  // A default colour is opaque white, not transparent; use clear() for that.
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  static Color Lerp(Color x, Color y, float t) {
    t = std::clamp(t, 0.f, 1.f);
    // Each channel is mixed by itself, alpha included, and colour is not multiplied by alpha. From
    // clear() to white() at 0.5 all four channels are 0.5.
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
};

namespace Mathf {
constexpr float PI = 3.14159265358979f;
constexpr float Deg2Rad = PI / 180.f;
constexpr float Rad2Deg = 180.f / PI;
constexpr float Epsilon = 1e-6f;
inline float Abs(float v) { return std::fabs(v); }
inline float Sign(float v) { return v >= 0 ? 1.f : -1.f; }  // like the engine the game was designed for: Sign(0) == 1
// With a NaN on either side the comparison is false and b is returned; Max does the same.
inline float Min(float a, float b) { return a < b ? a : b; }
inline float Max(float a, float b) { return a > b ? a : b; }
// Clamp that never uses an empty range: the lower bound wins when min > max.
inline float Clamp(float v, float lo, float hi) {
  // The lower bound is tested last, which is what lets it win: Clamp(5, 10, 0) first becomes 0,
  // then 10.
  if (v > hi) v = hi;
  if (v < lo) v = lo;
  return v;
}
inline int Clamp(int v, int lo, int hi) {
  if (v > hi) v = hi;
  if (v < lo) v = lo;
  return v;
}
inline float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float MoveTowards(float cur, float target, float maxDelta) {
  // Returning target itself avoids stepping past it and swinging around it: from 9 to 10 with
  // maxDelta 3 gives 10, not 12.
  if (std::fabs(target - cur) <= maxDelta) return target;
  return cur + Sign(target - cur) * maxDelta;
}
inline bool Approximately(float a, float b) {
  // The tolerance grows with the larger value but never falls below 1e-6: 1000 and 1000.0005 match
  // within 0.001, and 0 matches 0.0000005.
  return std::fabs(a - b) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}
// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
inline int RoundToInt(float v) { return static_cast<int>(std::lround(v)); }
// Rounds toward minus infinity, unlike a plain cast: -0.5 gives -1, where the cast would give 0.
inline int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
inline int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
// Critically damped smoothing, as game cameras expect.
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float deltaTime,
                 float maxSpeed = 1e30f);
}  // namespace Mathf

}  // namespace tavlo
