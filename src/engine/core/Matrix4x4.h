/*
 * Builds, combines and inverts transforms that act on column vectors, so in a * b the transform b
 * acts first. Columns 0 to 2 hold where the axes go and column 3 holds the translation, which
 * points take and vectors ignore. Nothing divides by a fourth component, so the bottom row must
 * stay 0, 0, 0, 1.
 */
#pragma once
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

// An affine transform, column-major: m[column][row].
struct Matrix4x4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4x4 identity() { return {}; }
    // Scales, then rotates, then translates. With scale (2, 1, 1), 90 degrees about z and t = (5,
    // 0, 0), the point (1, 0, 0) becomes (2, 0, 0), then (0, 2, 0), then (5, 2, 0). The rotation
    // must have unit length.
    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s) {
        Matrix4x4 out;
        Vector3 cx = r * Vector3{s.x, 0, 0};
        Vector3 cy = r * Vector3{0, s.y, 0};
        Vector3 cz = r * Vector3{0, 0, s.z};
        out.m[0][0] = cx.x, out.m[0][1] = cx.y, out.m[0][2] = cx.z, out.m[0][3] = 0;
        out.m[1][0] = cy.x, out.m[1][1] = cy.y, out.m[1][2] = cy.z, out.m[1][3] = 0;
        out.m[2][0] = cz.x, out.m[2][1] = cz.y, out.m[2][2] = cz.z, out.m[2][3] = 0;
        out.m[3][0] = t.x, out.m[3][1] = t.y, out.m[3][2] = t.z, out.m[3][3] = 1;
        return out;
    }
    Matrix4x4 operator*(const Matrix4x4& o) const {
        Matrix4x4 out;
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) {
                float v = 0;
                for (int k = 0; k < 4; ++k) v += m[k][r] * o.m[c][k];
                out.m[c][r] = v;
            }
        return out;
    }
    Vector3 MultiplyPoint(Vector3 p) const {
        return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
                m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
                m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
    }
    Vector3 MultiplyVector(Vector3 v) const {
        return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
                m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
    }
    Vector3 GetColumn3(int c) const { return {m[c][0], m[c][1], m[c][2]}; }
    // Inverse of an affine matrix (the upper 3x3 must be invertible).
    Matrix4x4 InverseAffine() const {
        // The letters name the upper 3x3 row by row, while m is indexed by column first.
        float a = m[0][0], b = m[1][0], c = m[2][0];
        float d = m[0][1], e = m[1][1], f = m[2][1];
        float g = m[0][2], h = m[1][2], i = m[2][2];
        // Cofactors of the first row: they give the determinant and, divided by it, the first
        // column of the inverse.
        float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
        float det = a * A + b * B + c * C;
        Matrix4x4 out;
        // A matrix that flattens space, such as one with a zero scale, yields the identity with no
        // other sign of failure.
        if (det == 0) return out;
        float inv = 1.0f / det;
        float r[3][3] = {{A * inv, -(b * i - c * h) * inv, (b * f - c * e) * inv},
                         {B * inv, (a * i - c * g) * inv, -(a * f - c * d) * inv},
                         {C * inv, -(a * h - b * g) * inv, (a * e - b * d) * inv}};
        // r[row][col]
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) out.m[col][row] = r[row][col];
        // Undoing p * R + t needs the inverted 3x3 applied to -t: scale 2 with translation 6
        // inverts to scale 0.5 with translation -3.
        Vector3 t{m[3][0], m[3][1], m[3][2]};
        for (int row = 0; row < 3; ++row)
            out.m[3][row] = -(r[row][0] * t.x + r[row][1] * t.y + r[row][2] * t.z);
        return out;
    }
};

}  // namespace engine
