#pragma once
// Crystals and reflection lists for the pattern engines, a canvas that
// records what is drawn, and the histogram written out literally as its
// definition reads (32-bit values, one point after another) to hold the fast
// one against.

#include <algorithm>
#include <cmath>
#include <vector>

#include "crystal/canvas.h"
#include "crystal/metric.h"
#include "crystal/reflection_list.h"
#include "patterns/dstar_histogram.h"
#include "tests/support/canvas_stub.h"
#include "tests/support/crystal_fixtures.h"

namespace qx::test {

// Silicon (diamond, a = 5.4309 Å) for CuKa X-rays, its list to Dmin.
inline CrystalModel siliconModel(double dmin) {
    CrystalModel m = cubicModel(5.4309);
    m.Rambda = 1.542;
    m.MMo = 1;
    m.Sg = 227;
    m.Dmin = dmin;
    return m;
}

// Its eight atoms in the cell (B 0.46 Å²) and its scattering table.
inline UnitCellAtoms siliconCell() {
    UnitCellAtoms cell;
    const double base[2][3] = {{0, 0, 0}, {0.25, 0.25, 0.25}};
    const double centring[4][3] = {{0, 0, 0}, {0, 0.5, 0.5}, {0.5, 0, 0.5}, {0.5, 0.5, 0}};
    for (const auto& b : base)
        for (const auto& c : centring)
            cell.push_back(cellAtom("Si1", "Si", b[0] + c[0], b[1] + c[1], b[2] + c[2], 1, 0.46));
    return cell;
}
inline ScatteringTable siliconScattering() { return {it92Record("Si")}; }

inline ReflectionListResult siliconList(const CrystalModel& m) {
    ReflectionListInput in;
    in.dmin = m.Dmin;
    in.sgSymbol = "F d -3 m";
    AtomSites sites{atomSite("Si1", "Si", 0, 0, 0, 1, 0.46)};
    return buildReflectionList(in, m, sites, siliconCell(), {}, siliconScattering());
}

// A table of rows 1..n holding the given reflections.
inline ReflectionTable tableOf(const std::vector<std::array<int, 3>>& hkl, const std::vector<double>& intensity) {
    ReflectionTable t;
    t.rows.resize(hkl.size() + 1);
    for (std::size_t i = 0; i < hkl.size(); ++i) {
        Reflection& r = t.rows[i + 1];
        r.h = hkl[i][0];
        r.k = hkl[i][1];
        r.l = hkl[i][2];
        r.i = intensity[i];
    }
    return t;
}

// The accumulation as defined: Real loop variables, reciprocalLengthReal at every point,
// every bin store rounded to 32 bits.  Bins past the end are ignored.
inline std::vector<float> literalHistogram(const DstarGrid& g, const CrystalModel& m, const ReflectionTable& t,
                                           int nref, Real P, Real Q, Real R) {
    const std::vector<float> laue = laueGrid(g, P, Q, R);
    std::vector<float> hist(static_cast<std::size_t>(g.lastBin) + 1, 0.0f);
    auto index = [](Real x, Real step) { return static_cast<int>(std::floor(std::fabs(x / step) + 0.5)); };
    for (int n = 1; n <= nref; ++n) {
        const Reflection& r = t.rows[static_cast<std::size_t>(n)];
        const Real xEnd = g.GridH * static_cast<double>(g.StepH);
        for (Real x = -g.GridH * static_cast<double>(g.StepH); x <= xEnd; x += g.StepH) {
            const Real yEnd = g.GridK * static_cast<double>(g.StepK);
            for (Real y = -g.GridK * static_cast<double>(g.StepK); y <= yEnd; y += g.StepK) {
                const Real zEnd = g.GridL * static_cast<double>(g.StepL);
                for (Real z = -g.GridL * static_cast<double>(g.StepL); z <= zEnd; z += g.StepL) {
                    const Real d = reciprocalLengthReal(m, Real(r.h) + x, Real(r.k) + y, Real(r.l) + z);
                    const double bin = std::floor(g.Dmin * d * static_cast<int>(g.NHist));
                    if (bin > g.lastBin) continue;
                    const int ix = index(x, g.StepH), iy = index(y, g.StepK), iz = index(z, g.StepL);
                    const float w = laue[(static_cast<std::size_t>(ix) * (g.GridK + 2) + iy) * (g.GridL + 2) + iz];
                    float& h = hist[static_cast<std::size_t>(bin)];
                    h = Real(h + r.i * w);
                }
            }
        }
    }
    return hist;
}

// Records points, lines and circles in user units.
struct DrawingRecorder : CanvasStub {
    struct Mark {
        char kind;  // 'p' point, 'l' line, 'c' circle
        double x1, y1, x2, y2;  // a circle: centre (x1, y1), radius x2
        Color color;
    };
    std::vector<Mark> marks;
    double l = 0, t = 0, r = 1, b = 1;

    void scale(double left, double top, double right, double bottom) override {
        l = left; t = top; r = right; b = bottom;
    }
    void clear() override { marks.clear(); }
    using CanvasStub::pset;
    void pset(double x, double y, Color c) override { marks.push_back({'p', x, y, x, y, c}); }
    using CanvasStub::line;
    void line(double x1, double y1, double x2, double y2, Color c) override {
        marks.push_back({'l', x1, y1, x2, y2, c});
    }
    using CanvasStub::circle;
    void circle(double x, double y, double radius, Color c) override { marks.push_back({'c', x, y, radius, 0, c}); }
    Color point(double, double) const override { return -1; }

    // Highest y reached by any point or line end.
    double top() const {
        double y = -1e300;
        for (const Mark& m : marks)
            if (m.kind != 'c') y = std::max({y, m.y1, m.y2});
        return y;
    }
};

}  // namespace qx::test
