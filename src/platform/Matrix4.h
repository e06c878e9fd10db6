/*
 * Builds, combines and inverts the matrices that place points in space. Cells are addressed as
 * m[row][column], with the translation in the last column. In a product the right-hand matrix acts
 * on the point first, and the order in the composed transforms depends on this. Points and vectors
 * are transformed without the bottom row, which is taken to be 0, 0, 0, 1.
 */
#pragma once
#include <cmath>
#include "platform/Vector3.h"

namespace Vexo {

// Column-vector affine transform: p' = M * p. Only what transforms need.
struct Matrix4 {
    // Starts as the identity, so the factories below write only the cells that differ.
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4 Identity() { return {}; }

    static Matrix4 Translation(Vector3 t) {
        Matrix4 r;
        r.m[0][3] = t.x;
        r.m[1][3] = t.y;
        r.m[2][3] = t.z;
        return r;
    }

    static Matrix4 Scale(Vector3 s) {
        Matrix4 r;
        r.m[0][0] = s.x;
        r.m[1][1] = s.y;
        r.m[2][2] = s.z;
        return r;
    }

    // Euler angles in degrees, applied Z, then X, then Y (a phone engine's convention).
    static Matrix4 RotationEuler(Vector3 degrees) {
        constexpr float toRad = 3.14159265358979f / 180.0f;
        const float cx = std::cos(degrees.x * toRad), sx = std::sin(degrees.x * toRad);
        const float cy = std::cos(degrees.y * toRad), sy = std::sin(degrees.y * toRad);
        const float cz = std::cos(degrees.z * toRad), sz = std::sin(degrees.z * toRad);
        Matrix4 rx, ry, rz;
        rx.m[1][1] = cx; rx.m[1][2] = -sx; rx.m[2][1] = sx; rx.m[2][2] = cx;
        ry.m[0][0] = cy; ry.m[0][2] = sy; ry.m[2][0] = -sy; ry.m[2][2] = cy;
        rz.m[0][0] = cz; rz.m[0][1] = -sz; rz.m[1][0] = sz; rz.m[1][1] = cz;
        // Read from right to left: Z acts first and Y last. Swapping factors changes the result
        // whenever more than one angle is in play.
        return ry * rx * rz;
    }

    static Matrix4 TRS(Vector3 t, Vector3 eulerDegrees, Vector3 s) {
        // Scale acts first and translation last, so the offset is neither scaled nor turned. With
        // scale 2, 90 degrees about Z and an offset of (5, 0, 0), the point (1, 0, 0) goes to (2,
        // 0, 0), (0, 2, 0) and finally (5, 2, 0).
        return Translation(t) * RotationEuler(eulerDegrees) * Scale(s);
    }

    Matrix4 operator*(const Matrix4& o) const {
        Matrix4 r;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                float v = 0;
                for (int k = 0; k < 4; ++k) v += m[i][k] * o.m[k][j];
                r.m[i][j] = v;
            }
        return r;
    }

    // There is no division by w, so a perspective projection won't work here.
    Vector3 MultiplyPoint(Vector3 p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
    }

    // Leaves out the translation, as directions and offsets need.
    Vector3 MultiplyVector(Vector3 v) const {
        return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
    }

    // Inverse of an affine matrix (rotation/scale/translation).
    Matrix4 InverseAffine() const {
        const float a = m[0][0], b = m[0][1], c = m[0][2];
        const float d = m[1][0], e = m[1][1], f = m[1][2];
        const float g = m[2][0], h = m[2][1], i = m[2][2];
        const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
        Matrix4 r;
        // A flattened matrix, such as one with a zero scale on an axis, has no inverse, and the
        // caller gets the identity.
        if (std::fabs(det) < 1e-12f) return r;
        const float inv = 1.0f / det;
        r.m[0][0] = (e * i - f * h) * inv;
        r.m[0][1] = (c * h - b * i) * inv;
        r.m[0][2] = (b * f - c * e) * inv;
        r.m[1][0] = (f * g - d * i) * inv;
        r.m[1][1] = (a * i - c * g) * inv;
        r.m[1][2] = (c * d - a * f) * inv;
        r.m[2][0] = (d * h - e * g) * inv;
        r.m[2][1] = (b * g - a * h) * inv;
        r.m[2][2] = (a * e - b * d) * inv;
        const Vector3 t{m[0][3], m[1][3], m[2][3]};
        // Undoing p' = R * p + t gives R⁻¹ * p' - R⁻¹ * t, so the offset must pass through the
        // inverted 3×3 part. For scale 2 and offset 6 the inverse has scale 0.5 and offset -3.
        const Vector3 it = r.MultiplyVector(t);
        r.m[0][3] = -it.x;
        r.m[1][3] = -it.y;
        r.m[2][3] = -it.z;
        return r;
    }
};

} // namespace Vexo
