/*
 * Provides the arithmetic for points, colors and rotations as plain values. Apart from Vec3's +=,
 * the operators leave their operands alone and return a new value, and the vector and color Lerp
 * overloads apply the float one to each component.
 */
#pragma once
// Small value types shared by every engine module.
#include <cmath>

namespace eng {

struct Vec2 {
  float x = 0, y = 0;
  Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  Vec2 operator*(float s) const { return {x * s, y * s}; }
  bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  Vec3 operator-() const { return {-x, -y, -z}; }
  Vec3& operator+=(Vec3 o) { return *this = *this + o; }
  // Exact comparison with no tolerance, so results that differ only by rounding are unequal.
  bool operator==(const Vec3&) const = default;
  float dot(Vec3 o) const { return x * o.x + y * o.y + z * o.z; }
  // Order matters: X cross Y gives Z, while Y cross X gives -Z.
  Vec3 cross(Vec3 o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
  float length() const { return std::sqrt(dot(*this)); }
  // A zero vector comes back as zero instead of being divided by its length.
  Vec3 normalized() const {
    float l = length();
    return l > 0 ? *this * (1.0f / l) : Vec3{};
  }
};

struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;
  bool operator==(const Vec4&) const = default;
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

// t is not clamped: from 0 to 10, t = 1.5 gives 15.
inline float Lerp(float a, float b, float t) {
  return a + (b - a) * t;
}
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) {
  return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)};
}
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) {
  return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
}
inline Color Lerp(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// Rotation as a unit quaternion; Euler angles are degrees applied Z, then X, then Y.
struct Quat {
  // The defaults form the identity rotation.
  float x = 0, y = 0, z = 0, w = 1;
  static Quat FromEuler(Vec3 degrees);
  Vec3 ToEuler() const;
  Quat operator*(Quat o) const;
  Vec3 Rotate(Vec3 v) const;
  // Negating the vector part inverts the rotation only while the quaternion has unit length.
  Quat Inverse() const { return {-x, -y, -z, w}; }
};

}  // namespace eng
