#pragma once
// Crystals, reflection lists and a recording canvas for the Kikuchi engine tests.

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "crystal/canvas.h"
#include "crystal/crystal_model.h"
#include "crystal/crystal_tables.h"
#include "crystal/reflection_list.h"
#include "tests/support/canvas_stub.h"
#include "tests/support/crystal_fixtures.h"

namespace qx::test {

// Records what a renderer draws; pixels read back white.
class RecordingCanvas : public CanvasStub {
public:
    struct Line {
        double x1, y1, x2, y2;
        Color color;
    };
    struct Circle {
        double x, y, r;
        Color color;
        FillStyle fill;
    };
    struct Scale {
        double left, top, right, bottom;
    };

    std::vector<Line> lines;
    std::vector<Circle> circles;
    std::vector<Scale> scales;
    std::vector<std::string> calls;  // every call by name, in order
    int clears = 0;
    FillStyle fill = FillStyle::Solid;

    void scale(double l, double t, double r, double b) override {
        scales.push_back({l, t, r, b});
        calls.push_back("scale");
    }
    void clear() override {
        ++clears;
        calls.push_back("clear");
    }
    void setFillStyle(FillStyle s) override {
        fill = s;
        calls.push_back(s == FillStyle::Solid ? "fillSolid" : "fillTransparent");
    }
    using CanvasStub::pset;
    void pset(double, double, Color) override { calls.push_back("pset"); }
    using CanvasStub::line;
    void line(double x1, double y1, double x2, double y2, Color c) override {
        lines.push_back({x1, y1, x2, y2, c});
        calls.push_back("line");
    }
    void box(double, double, double, double, Color, bool) override { calls.push_back("box"); }
    using CanvasStub::circle;
    void circle(double x, double y, double r, Color c) override {
        circles.push_back({x, y, r, c, fill});
        calls.push_back("circle");
    }
    void print(const std::string&) override { calls.push_back("print"); }
};

// A table of the given rows as rows 1..n (row 0 scratch), with its band table.
inline ReflectionTable tableOf(const std::vector<Reflection>& rows) {
    ReflectionTable t;
    t.rows.push_back(Reflection{});
    t.rows.insert(t.rows.end(), rows.begin(), rows.end());
    t.bandHkl.assign(t.rows.size(), {});
    return t;
}

struct CrystalList {
    CrystalModel model;
    ReflectionTable table;
};

inline ScatteringTable siliconOxygenFactors() {
    return {it92Record("O"), it92Record("Si")};
}

inline CrystalList listOf(CrystalModel m, const UnitCellAtoms& cell, const std::string& symbol, double dmin,
                          RadiationKind radiation) {
    ReflectionListInput in;
    in.dmin = dmin;
    in.minusH = in.minusK = in.minusL = true;
    in.sgSymbol = symbol;
    in.radiation = radiation;
    AtomSites sites(1);
    ReflectionListResult r = buildReflectionList(in, m, sites, cell, {}, siliconOxygenFactors());
    m.Nref = r.nref;
    m.Lt = r.lt;
    m.Dmin = r.dmin;
    return {m, std::move(r.table)};
}

// Silicon (diamond structure, a = 5.4309 Å) with its reflection list for
// 20 kV electrons down to dmin, all index signs.
inline CrystalList silicon(double dmin) {
    CrystalModel m = cubicModel(5.4309);
    m.Sg = 227;
    m.Rambda = std::sqrt(150.0 / 20 / 1000);
    m.Acvol = 20;
    m.MMo = 1;
    UnitCellAtoms cell;
    const double base[4][3] = {{0, 0, 0}, {0, .5, .5}, {.5, 0, .5}, {.5, .5, 0}};
    for (const auto& b : base) {
        cell.push_back(cellAtom("Si", "Si", b[0], b[1], b[2]));
        cell.push_back(cellAtom("Si", "Si", b[0] + .25, b[1] + .25, b[2] + .25));
    }
    return listOf(m, cell, "F d -3 m", dmin, RadiationKind::Electron);
}

// A cubic P cell of edge a with 100 random Si and O atoms, all index signs,
// 20 kV electrons: the long lists of large cells (a = 20 Å to dmin 0.5 Å
// gives about 270 000 rows).
inline CrystalList largeCubicList(double a, double dmin) {
    CrystalModel m = cubicModel(a);
    m.Sg = 221;
    m.Rambda = std::sqrt(150.0 / 20 / 1000);
    m.MMo = 1;
    std::mt19937 gen(42);
    std::uniform_real_distribution<double> u(0, 1);
    UnitCellAtoms cell;
    for (int j = 0; j < 100; ++j) {
        const char* elem = j % 2 ? "O" : "Si";
        cell.push_back(cellAtom(elem, elem, u(gen), u(gen), u(gen), 1, 0.4));
    }
    return listOf(m, cell, "P m -3 m", dmin, RadiationKind::Electron);
}

}  // namespace qx::test
