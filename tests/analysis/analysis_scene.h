#pragma once
// A simulated Kikuchi scene for the analysis round trips: an fcc crystal with
// its 50 strongest reflections and their candidate triplets, a camera, and
// the lines a user would mark where the Kikuchi engines put the bands of
// chosen planes for a zone axis and rotation.

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "analysis/analysis_run.h"
#include "analysis/line_table.h"
#include "analysis/triplet_table.h"
#include "crystal/metric.h"
#include "kikuchi/band_geometry.h"
#include "kikuchi/gnomonic_window.h"
#include "tests/support/crystal_fixtures.h"

namespace qx::test {

// {111}, {200}, {220} and {311} of an fcc cell: 50 reflections, each family
// with its own intensity.
inline ReflectionTable fccReflections(const CrystalModel& m, Int32& nref) {
    ReflectionTable t;
    t.rows.push_back({});
    for (int h = -3; h <= 3; ++h)
        for (int k = -3; k <= 3; ++k)
            for (int l = -3; l <= 3; ++l) {
                const int n = h * h + k * k + l * l;
                const bool allOdd = (h & 1) && (k & 1) && (l & 1);
                const bool allEven = !(h & 1) && !(k & 1) && !(l & 1);
                if (n == 0 || !(allOdd || allEven) || n > 11) continue;
                Reflection r;
                r.h = h;
                r.k = k;
                r.l = l;
                r.s = reciprocalLength(m, h, k, l) / 2.0;
                r.i = n == 3 ? 100 : n == 4 ? 70 : n == 8 ? 50 : 30;
                t.rows.push_back(r);
            }
    nref = static_cast<int>(t.rows.size()) - 1;
    t.bandHkl.resize(t.rows.size());
    return t;
}

// Every reflection with indices in -1..1: 26 of them, the intensity falling
// with the index sum of squares.
inline ReflectionTable smallReflections(const CrystalModel& m, Int32& nref) {
    ReflectionTable t;
    t.rows.push_back({});
    for (int h = -1; h <= 1; ++h)
        for (int k = -1; k <= 1; ++k)
            for (int l = -1; l <= 1; ++l) {
                const int n = h * h + k * k + l * l;
                if (n == 0) continue;
                Reflection r;
                r.h = h;
                r.k = k;
                r.l = l;
                r.s = reciprocalLength(m, h, k, l) / 2.0;
                r.i = 100.0 / n;
                t.rows.push_back(r);
            }
    nref = static_cast<int>(t.rows.size()) - 1;
    t.bandHkl.resize(t.rows.size());
    return t;
}

struct Scene {
    CrystalModel model;
    ReflectionTable table;
    TripletTableResult triplets;
    KikuchiCamera camera;  // the true camera of the simulation

    // The fcc crystal with its 50 reflections.
    explicit Scene(double a = 4.05) : Scene(cubicModel(a), true) {}
    // Any cell with the reflections of indices -1..1.
    explicit Scene(const CrystalModel& cell) : Scene(cell, false) {}

private:
    Scene(const CrystalModel& cell, bool fcc) : model(cell) {
        model.Rambda = std::sqrt(150.0 / 20.0 / 1000.0);  // 20 kV electrons
        model.Acvol = 20;
        table = fcc ? fccReflections(model, model.Nref) : smallReflections(model, model.Nref);
        triplets = buildTripletTables(fcc ? 50 : static_cast<int>(model.Nref), table, model.Nref, model);
        camera.AcqAngle = 30;
        camera.XShiftDeg = 0;
        camera.YShiftDeg = 0;
        camera.XYRatio = 1;
        camera.SubNormal = 20;
    }
};

// Gnomonic to picture units, the inverse of PictureToGnomonic.
inline std::array<double, 2> toPicture(double gx, double gy, const GnomonicWindow& w) {
    return {(gx - w.xMin) / (w.xMax - w.xMin) * 511.0, (gy - w.yMin) / (w.yMax - w.yMin) * 511.0};
}

// Marks the line through the gnomonic point (px, py) along the screen
// direction (uy, -ux) of a band segment, 0.3 either side.
inline void markSegment(LineTable& t, int line, const BandSegmentResult& seg, const GnomonicWindow& w) {
    const auto a = toPicture(seg.px + 0.3 * seg.uy, seg.py - 0.3 * seg.ux, w);
    const auto b = toPicture(seg.px - 0.3 * seg.uy, seg.py + 0.3 * seg.ux, w);
    const auto i = static_cast<std::size_t>(line);
    t.Px[0][i] = a[0];
    t.Py[0][i] = a[1];
    t.Px[1][i] = b[0];
    t.Py[1][i] = b[1];
    t.LineDone[i] = 1;
}

// Three lines on the traces of the planes, or six on both edges of their
// bands, for the zone axis and rotation, seen through the camera.
inline LineTable markBands(const Scene& s, const std::array<Hkl, 3>& planes, Real U, Real V, Real W, Real rangle,
                           bool edges, const KikuchiCamera& camera) {
    LineTable t;
    loadLineDefaults(t, edges);
    const GnomonicWindow w = WindowCalc(camera);
    const ZoneReference zone = makeZoneReference(s.model, U, V, W, AzimuthRef(U, V, W));
    for (int k = 0; k < 3; ++k) {
        const Hkl g = planes[static_cast<std::size_t>(k)];
        if (!edges) {
            markSegment(t, k, BandSegment(s.model, g, zone, rangle, 1, true, CosineClamp::Keep), w);
        } else {
            const Hkl minus{Int16(-g.h), Int16(-g.k), Int16(-g.l)};
            markSegment(t, 2 * k, BandSegment(s.model, g, zone, rangle, 1, false, CosineClamp::Keep), w);
            markSegment(t, 2 * k + 1, BandSegment(s.model, minus, zone, rangle, 1, false, CosineClamp::Keep), w);
        }
    }
    return t;
}

inline MatchSettings matchSettings(double tolerance) {
    MatchSettings m;
    m.Tolerance = tolerance;
    m.widthTolerance = 25;
    m.MatchMode = 0;
    m.AdjustOn = 0;
    m.AdjustNo = 1;
    return m;
}

// Angle in degrees between two directions of the cell.
inline double directionAngle(const CrystalModel& m, const std::array<double, 3>& p, const std::array<double, 3>& q) {
    const double c = directDot(m, p[0], p[1], p[2], q[0], q[1], q[2]) / directLength(m, p[0], p[1], p[2]) /
                     directLength(m, q[0], q[1], q[2]);
    return std::acos(std::min(1.0, std::max(-1.0, c))) * 180 / M_PI;
}

}  // namespace qx::test
