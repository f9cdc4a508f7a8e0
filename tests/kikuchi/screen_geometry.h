#pragma once
// An independent model of what the Kikuchi screen shows, in Cartesian
// vectors: where a crystal direction lies for a zone axis and an in-plane
// rotation, and the pure tilt that takes one screen direction to the
// centre.  Tests compare the program's camera frame and transfers with it.

#include <array>
#include <cmath>

#include "crystal/crystal_model.h"

namespace qx::test {

using Vec3 = std::array<double, 3>;

inline double dot3(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
inline Vec3 cross3(const Vec3& a, const Vec3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
inline Vec3 unit3(const Vec3& a) {
    const double n = std::sqrt(dot3(a, a));
    return {a[0] / n, a[1] / n, a[2] / n};
}
inline double angleDeg(const Vec3& a, const Vec3& b) {
    const double c = dot3(unit3(a), unit3(b));
    return std::acos(std::fmax(-1.0, std::fmin(1.0, c))) * 180 / M_PI;
}

// The cell's axes a, b, c and reciprocal axes in Cartesian coordinates.
struct CartesianCell {
    std::array<Vec3, 3> axes, reciprocal;

    explicit CartesianCell(const CrystalModel& m) {
        const double d = M_PI / 180;
        const double ca = std::cos(m.Alphat * d), cb = std::cos(m.Betat * d), cg = std::cos(m.Gammat * d);
        const double sg = std::sin(m.Gammat * d);
        axes[0] = {m.At, 0, 0};
        axes[1] = {m.Bt * cg, m.Bt * sg, 0};
        const double cx = cb, cy = (ca - cb * cg) / sg;
        axes[2] = {m.Ct * cx, m.Ct * cy, m.Ct * std::sqrt(1 - cx * cx - cy * cy)};
        const double volume = dot3(axes[0], cross3(axes[1], axes[2]));
        for (int i = 0; i < 3; ++i) {
            const Vec3 c = cross3(axes[(i + 1) % 3], axes[(i + 2) % 3]);
            reciprocal[i] = {c[0] / volume, c[1] / volume, c[2] / volume};
        }
    }
    Vec3 direction(double u, double v, double w) const {
        Vec3 x{};
        for (int j = 0; j < 3; ++j) x[j] = u * axes[0][j] + v * axes[1][j] + w * axes[2][j];
        return x;
    }
    Vec3 plane(double h, double k, double l) const {
        Vec3 x{};
        for (int j = 0; j < 3; ++j) x[j] = h * reciprocal[0][j] + k * reciprocal[1][j] + l * reciprocal[2][j];
        return x;
    }

    // Screen coordinates (x right, y up, z towards the viewer) of the
    // direction t for the zone axis [u v w] and the rotation (radians): the
    // frame's x along the reference plane (w w -u-v), or (0 0 1) when w is
    // 0, turned anticlockwise by the rotation.
    Vec3 onScreen(const Vec3& axis, double rotation, const Vec3& t) const {
        const Vec3 e3 = unit3(direction(axis[0], axis[1], axis[2]));
        const Vec3 e1 = axis[2] == 0 ? unit3(plane(0, 0, 1)) : unit3(plane(axis[2], axis[2], -axis[0] - axis[1]));
        const Vec3 e2 = cross3(e3, e1);
        const Vec3 x = unit3(direction(t[0], t[1], t[2]));
        const double f1 = dot3(x, e1), f2 = dot3(x, e2), f3 = dot3(x, e3);
        const double c = std::cos(rotation), s = std::sin(rotation);
        return {f1 * c - f2 * s, f1 * s + f2 * c, f3};
    }
};

// x turned by the rotation that takes `from` onto `to` about their common
// perpendicular (Rodrigues).
inline Vec3 tiltOnto(const Vec3& from, const Vec3& to, const Vec3& x) {
    const Vec3 a = unit3(from), b = unit3(to);
    const Vec3 k0 = cross3(a, b);
    const double s = std::sqrt(dot3(k0, k0)), c = dot3(a, b);
    if (s < 1e-15) return x;
    const Vec3 k{k0[0] / s, k0[1] / s, k0[2] / s};
    const Vec3 kx = cross3(k, x);
    const double kd = dot3(k, x);
    Vec3 out{};
    for (int j = 0; j < 3; ++j) out[j] = x[j] * c + kx[j] * s + k[j] * kd * (1 - c);
    return out;
}

}  // namespace qx::test
