/*
 * Builds rotations from angles, chains them by multiplication, applies them to vectors and blends
 * between them. In a * b the rotation b acts first. Rotating a vector and zDegrees expect unit
 * length, which normalized restores when rounding has drifted.
 */
#pragma once
#include <cmath>

#include "engine/core/Vector3.h"

namespace engine {

// A rotation. Angles are in degrees, as the game's numbers give them.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
    static Quaternion AngleAxis(float degrees, Vector3 axis) {
        Vector3 n = axis.normalized();
        // A quaternion stores half the angle: 90 degrees about z gives z and w of about 0.707
        // each.
        float half = degrees * 0.5f * 3.14159265358979f / 180.0f;
        float s = std::sin(half);
        return {n.x * s, n.y * s, n.z * s, std::cos(half)};
    }
    // Rotation by z degrees about z, then x about x, then y about y.
    static Quaternion Euler(float xDeg, float yDeg, float zDeg) {
        return AngleAxis(yDeg, Vector3::up()) * AngleAxis(xDeg, Vector3::right()) *
               AngleAxis(zDeg, Vector3::forward());
    }

    constexpr Quaternion operator*(Quaternion q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
                w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    // Short form of q * v * inverse(q), valid for unit length only. For 90 degrees about z and v =
    // (1, 0, 0), t is about (0, 1.414, 0), and the sum is v + (0, 1, 0) + (-1, 0, 0) = (0, 1, 0).
    Vector3 operator*(Vector3 v) const {
        Vector3 u{x, y, z};
        Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }
    // Compares components exactly, so q and -q differ here although they are the same rotation.
    constexpr bool operator==(const Quaternion&) const = default;

    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static constexpr Quaternion Inverse(Quaternion q) {
        // Dividing by the squared length keeps the inverse right for a quaternion that is not of
        // unit length.
        float n = Dot(q, q);
        if (n <= 0) return identity();
        return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
    }
    Quaternion normalized() const {
        float n = std::sqrt(Dot(*this, *this));
        if (n < 1e-12f) return identity();
        return {x / n, y / n, z / n, w / n};
    }
    // Angle of the rotation about z in degrees, for drawing in the plane.
    float zDegrees() const {
        // The result lies within -180 to 180, so a turn of 270 degrees about z reads as -90.
        return std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (y * y + z * z)) * 180.0f / 3.14159265358979f;
    }
    // Spherical interpolation along the shorter arc; t is clamped to 0..1.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t) {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        float cosom = Dot(a, b);
        // Negating all four components keeps the rotation but picks the nearer of its two forms.
        if (cosom < 0) {
            cosom = -cosom;
            b = {-b.x, -b.y, -b.z, -b.w};
        }
        float s0, s1;
        // Nearly equal rotations blend linearly, since sinom would be close to zero. This also
        // keeps a dot product rounded above 1 away from acos, which would return NaN.
        if (1.0f - cosom > 1e-6f) {
            float omega = std::acos(cosom);
            float sinom = std::sin(omega);
            s0 = std::sin((1.0f - t) * omega) / sinom;
            s1 = std::sin(t * omega) / sinom;
        } else {
            s0 = 1.0f - t;
            s1 = t;
        }
        return Quaternion{s0 * a.x + s1 * b.x, s0 * a.y + s1 * b.y, s0 * a.z + s1 * b.z, s0 * a.w + s1 * b.w}
            .normalized();
    }
};

}  // namespace engine
