#include "kikuchi/zone_axis_map.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include <cstdlib>

#include "crystal/metric.h"
#include "crystal/number_text.h"

namespace qx {

namespace {

constexpr Color kHorizon = rgb(0, 0, 255);
constexpr Color kGraticule = rgb(127, 127, 255);
constexpr Color kSouthern = rgb(0, 255, 255);

// The six directions of the reference table, in the order of its rows.
constexpr std::array<std::array<int, 3>, 6> kReference = {
    {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {1, 0, 1}, {0, 1, 1}}};

// Every direction of the ranges, skipping those whose indices are all even
// (0 0 0 and the doubled directions).
template <typename F>
void forEachMapDirection(const ZoneAxisMapInput& in, F&& f) {
    for (int u = -in.umax; u <= in.umax; ++u)
        for (int v = -in.vmax; v <= in.vmax; ++v)
            for (int w = -in.wmax; w <= in.wmax; ++w) {
                if (u % 2 == 0 && v % 2 == 0 && w % 2 == 0) continue;
                f(u, v, w);
            }
}

void drawFrame(Canvas& c, bool latitude) {
    c.setFillStyle(FillStyle::Transparent);
    c.circle(0, 0, 1, kHorizon);
    for (int a = 0; a <= 360; a += 10)
        c.line(0, 0, std::cos(a * kDeg), std::sin(a * kDeg), kGraticule);
    for (int a = 10; a <= 80; a += 10)
        c.circle(0, 0, latitude ? a / 90.0 : std::cos(a * kDeg), kGraticule);
    c.circle(0, 0, 0.02, kGraticule);
    c.setFillStyle(FillStyle::Solid);
}

// Where a direction's dot goes on the map, and whether it is drawn at all.
struct MapDot {
    double x, y;
    bool drawn;
    bool southern;
};
MapDot mapDot(const ZoneAxisMapInput& in, MapAngle a) {
    const double r = MapRadius(a.theta, in.latitude);
    const double x = r * std::cos(a.phi), y = r * std::sin(a.phi);
    if (static_cast<double>(a.theta) <= asReal(1.571)) return {x, y, true, false};
    return {x, y, in.southern, true};
}

void drawDirection(Canvas& c, const ZoneAxisMapInput& in, const MapDot& d, const std::string& label,
                   const std::optional<std::array<double, 2>>& at) {
    const double dot = 0.01 * in.MapScale;
    if (d.southern)
        c.circle(d.x, d.y, dot, kSouthern);
    else
        c.circle(d.x, d.y, dot);
    if (!at) return;
    c.setCurrentPosition((*at)[0], (*at)[1]);
    c.print(label);
}

}  // namespace

namespace {

// The lengths every direction of one map shares: the pole's and the
// reference reflection's.
struct PoleLengths {
    Real LB;  // directLength of the pole
    Real nH;  // reciprocalLengthReal of the reference reflection
};
PoleLengths poleLengths(const CrystalModel& m, const MapPole& p) {
    return {directLength(m, p.U, p.V, p.W), reciprocalLengthReal(m, p.H0, p.K0, p.L0)};
}

std::optional<MapAngle> anglesAbout(const CrystalModel& m, const MapPole& p, const PoleLengths& pole, Real u, Real v,
                                    Real w) {
    const Real LB = pole.LB;
    const Real LA = directLength(m, u, v, w);
    if (LB == 0 || LA == 0) return std::nullopt;
    const Real LD = directLength(m, u - p.U, v - p.V, w - p.W);
    const Real c = (LB * LB + LA * LA - LD * LD) / 2 / LB / LA;
    const Real theta = ArcCos(c) * kDeg;

    // The plane through the pole and the direction, as a reciprocal vector.
    const Real N1 = v * p.W - w * p.V;
    const Real N2 = w * p.U - u * p.W;
    const Real N3 = u * p.V - v * p.U;
    const Real nN = reciprocalLengthReal(m, N1, N2, N3);
    const Real nH = pole.nH;
    if (nN == 0 || nH == 0) return std::nullopt;
    const Real nD = reciprocalLengthReal(m, N1 - p.H0, N2 - p.K0, N3 - p.L0);
    const Real cp = (nN * nN + nH * nH - nD * nD) / 2 / nN / nH;
    Real phiN = ArcCos(cp) * kDeg;
    if (nD == 0) phiN = 0;
    if (nD >= nN + nH - 0.0001) phiN = kPi;

    // The sense of the turn from the reference, about the pole.
    const Real T1 = N2 * p.L0 - N3 * p.K0;
    const Real T2 = N3 * p.H0 - N1 * p.L0;
    const Real T3 = N1 * p.K0 - N2 * p.H0;
    const Real s = T1 * p.U + T2 * p.V + T3 * p.W;
    if (s >= 0) phiN = -phiN;

    return MapAngle{theta, kPi / 2 + phiN + p.Rangle};
}

// A direction of the map with its angles about the pole.
struct MapDirection {
    int u, v, w;
    MapAngle a;
};

// Every direction of the ranges that has angles, in drawing order; the map
// and the overlay share them, so each is worked out once.
std::vector<MapDirection> mapDirections(const ZoneAxisMapInput& in, const CrystalModel& m) {
    std::vector<MapDirection> out;
    const PoleLengths pole = poleLengths(m, in.pole);
    if (pole.LB == 0 || pole.nH == 0) return out;
    const auto span = [](int largest) { return static_cast<std::size_t>(std::max(2 * largest + 1, 0)); };
    out.reserve(span(in.umax) * span(in.vmax) * span(in.wmax));
    forEachMapDirection(in, [&](int u, int v, int w) {
        if (const auto a = anglesAbout(m, in.pole, pole, u, v, w)) out.push_back({u, v, w, *a});
    });
    return out;
}

// The labels of one map's index range, formatted once: " 1 -1  0 ".
class IndexTexts {
public:
    explicit IndexTexts(int largest) : largest_(largest) {
        for (int i = -largest; i <= largest; ++i) texts_.push_back(numericText(i) + " ");
    }
    std::string operator()(int u, int v, int w) const {
        const std::string& a = texts_[static_cast<std::size_t>(u + largest_)];
        const std::string& b = texts_[static_cast<std::size_t>(v + largest_)];
        const std::string& c = texts_[static_cast<std::size_t>(w + largest_)];
        std::string out;
        out.reserve(a.size() + b.size() + c.size());
        out.append(a).append(b).append(c);
        return out;
    }

private:
    int largest_;
    std::vector<std::string> texts_;
};

// The labels of the directions inside the Kikuchi picture, written onto it
// in its own (gnomonic) scale and kept apart as on the map.
void drawOverlay(Canvas& k, const ZoneAxisMapInput& in, const std::vector<MapDirection>& directions,
                 const IndexTexts& label) {
    const double field = std::abs(static_cast<double>(in.XShiftDeg)) + std::abs(static_cast<double>(in.AcqAngle)) +
                         std::abs(static_cast<double>(in.YShiftDeg));
    const double limit = 1.5 * std::tan(field * kDeg);
    std::vector<MapLabel> labels;
    for (const MapDirection& d : directions) {
        if (!(static_cast<double>(d.a.theta) < asReal(kPi / 2))) continue;
        const double t = std::tan(static_cast<double>(d.a.theta));
        if (!(t <= limit)) continue;
        labels.push_back({t * std::cos(d.a.phi), t * std::sin(d.a.phi), d.u, d.v, d.w,
                          "[" + label(d.u, d.v, d.w) + "]"});
    }
    const auto places = PlaceLabels(labels, in.kikuchiLabels, in.kikuchiScale);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        k.pset(labels[i].x, labels[i].y, kWhite);
        if (!places[i]) continue;
        k.setCurrentPosition((*places[i])[0], (*places[i])[1]);
        const Color saved = k.foreColor();
        k.setForeColor(kRed);
        k.print(labels[i].text);
        k.setForeColor(saved);
    }
}

}  // namespace

std::optional<MapAngle> MapAngles(const CrystalModel& m, const MapPole& p, Real u, Real v, Real w) {
    return anglesAbout(m, p, poleLengths(m, p), u, v, w);
}

MapAngle SubstrateTilt(MapAngle a, Real subNormal) {
    const Real x = std::sin(a.theta) * std::cos(a.phi);
    const Real y = std::sin(a.theta) * std::sin(a.phi);
    const Real z = std::cos(a.theta);
    const Real S = subNormal * kDeg;
    const Real zp = y * std::sin(S) + z * std::cos(S);
    const Real yp = y * std::cos(S) - z * std::sin(S);
    MapAngle out;
    out.theta = ArcCos(zp) * kDeg;
    if (std::sin(out.theta) == 0)
        out.phi = 0;
    else
        out.phi = ArcCos(Real(x / std::sin(out.theta))) * kDeg;
    if (yp < 0) out.phi = 6.28318 - out.phi;
    return out;
}

double MapRadius(Real theta, bool latitude) {
    const double t = theta;
    if (!latitude) return std::sin(t);
    if (t > asReal(1.5708)) return (kPi - t) / 1.5708;
    return t / 1.5708;
}

Int16 MapRange(std::string_view text) {
    if (text.empty()) return 1;
    return Int16(leadingNumber(text));
}

std::string MapIndexText(int u, int v, int w) {
    return numericText(u) + " " + numericText(v) + " " + numericText(w) + " ";
}

MapAngleTexts MapTexts(MapAngle a) {
    const double phiDeg = a.phi / kDeg;
    const double thetaDeg = a.theta / kDeg;
    // Shown as the 32-bit values they are stored as: 90 - 83.4 reads 6.6,
    // not the 6.59999999999999 of its double.
    return {plainText(Real(std::floor(phiDeg * 10) / 10)), plainText(Real(90 - std::floor(thetaDeg * 10) / 10))};
}

MapAngleTexts ReferenceTexts(const CrystalModel& m, const ZoneAxisMapInput& in, int u, int v, int w) {
    if (auto a = MapAngles(m, in.pole, u, v, w)) {
        if (in.substrate) a = SubstrateTilt(*a, in.SubNormal);
        return MapTexts(*a);
    }
    // Along the pole, in either sense, the direction has an angle from the
    // pole but no azimuth about it; turned to the substrate normal it has both.
    const MapPole& p = in.pole;
    const Real LB = directLength(m, p.U, p.V, p.W), LA = directLength(m, u, v, w);
    if (LB == 0 || LA == 0) return {};
    const double cosine = (static_cast<double>(u) * p.U + static_cast<double>(v) * p.V + static_cast<double>(w) * p.W);
    const bool parallel = std::fabs(static_cast<double>(reciprocalLengthReal(m, v * p.W - w * p.V, w * p.U - u * p.W,
                                                               u * p.V - v * p.U))) == 0;
    if (!parallel) return {};  // no reference reflection to measure azimuths from
    const MapAngle along{Real(cosine > 0 ? 0.0 : kPi), 0};
    if (in.substrate) return MapTexts(SubstrateTilt(along, in.SubNormal));
    return {"", plainText(Real(cosine > 0 ? 90 : -90))};
}

ZoneAxisMapResult drawZoneAxisMap(const ZoneAxisMapInput& in, const CrystalModel& m, Canvas& map, Canvas* kikuchi) {
    if (in.umax > kMaxMapRange || in.vmax > kMaxMapRange || in.wmax > kMaxMapRange)
        throw LimitError("U Max, V Max and W Max may be at most " + std::to_string(kMaxMapRange));

    ZoneAxisMapResult out;
    if (!in.noClear) map.clear();
    map.setFontSize(kMapFontSize);
    map.scale(-in.MapScale, in.MapScale, in.MapScale, -in.MapScale);
    drawFrame(map, in.latitude);

    const std::vector<MapDirection> directions = mapDirections(in, m);
    const IndexTexts label(std::max({static_cast<int>(in.umax), static_cast<int>(in.vmax), static_cast<int>(in.wmax), 0}));
    std::vector<MapDot> dots;
    std::vector<MapLabel> labels;
    dots.reserve(directions.size());
    for (const MapDirection& d : directions) {
        const MapDot dot = mapDot(in, in.substrate ? SubstrateTilt(d.a, in.SubNormal) : d.a);
        if (!dot.drawn) continue;
        dots.push_back(dot);
        labels.push_back({dot.x, dot.y, d.u, d.v, d.w, label(d.u, d.v, d.w)});
    }
    const auto places = PlaceMapLabels(labels, in.labels, in.MapScale);
    for (std::size_t i = 0; i < dots.size(); ++i) drawDirection(map, in, dots[i], labels[i].text, places[i]);
    map.setFillStyle(FillStyle::Transparent);

    for (std::size_t i = 0; i < kReference.size(); ++i)
        out.reference[i] = ReferenceTexts(m, in, kReference[i][0], kReference[i][1], kReference[i][2]);

    if (in.typedU != 0 || in.typedV != 0 || in.typedW != 0) {
        auto a = MapAngles(m, in.pole, in.typedU, in.typedV, in.typedW);
        if (a) {
            if (in.substrate) a = SubstrateTilt(*a, in.SubNormal);
            out.typed = MapTexts(*a);
        }
    }

    if (in.overlay && kikuchi) drawOverlay(*kikuchi, in, directions, label);
    return out;
}

namespace {

// A label's box on the map, in pixels of the picture (y down).
struct LabelBox {
    double left, top, right, bottom;
    bool overlaps(const LabelBox& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
};

// The placed labels, looked up by the cells of a coarse grid.
class PlacedLabels {
public:
    PlacedLabels(int pixels, double cell) : cell_(cell), n_(static_cast<int>(pixels / cell) + 1), cells_(n_ * n_) {}
    bool free(const LabelBox& b) const {
        bool clear = true;
        visit(b, [&](const std::vector<LabelBox>& cell) {
            for (const LabelBox& o : cell)
                if (o.overlaps(b)) clear = false;
        });
        return clear;
    }
    void add(const LabelBox& b) {
        visit(b, [&](std::vector<LabelBox>& cell) { cell.push_back(b); });
    }

private:
    template <typename Cells, typename F>
    static void visitIn(Cells& cells, int n, double size, const LabelBox& b, F&& f) {
        const auto index = [&](double p) { return std::clamp(static_cast<int>(std::floor(p / size)), 0, n - 1); };
        for (int y = index(b.top); y <= index(b.bottom); ++y)
            for (int x = index(b.left); x <= index(b.right); ++x) f(cells[static_cast<std::size_t>(y * n + x)]);
    }
    template <typename F>
    void visit(const LabelBox& b, F&& f) const { visitIn(cells_, n_, cell_, b, f); }
    template <typename F>
    void visit(const LabelBox& b, F&& f) { visitIn(cells_, n_, cell_, b, f); }

    double cell_;
    int n_;
    std::vector<std::vector<LabelBox>> cells_;
};

double labelWidth(const std::string& text, const MapLabelMetrics& m) {
    double w = 0;
    for (const char ch : text)
        w += ch == '-' ? m.minusWidth : ch == ' ' ? m.blankWidth : ch == '[' || ch == ']' ? m.bracketWidth : m.digitWidth;
    return w;
}

}  // namespace

std::vector<std::optional<std::array<double, 2>>> PlaceMapLabels(const std::vector<MapLabel>& labels,
                                                                const MapLabelMetrics& metrics, Real MapScale) {
    if (!(MapScale > 0)) return PlaceLabels(labels, MapLabelMetrics{}, LabelScale{});
    const double s = MapScale;
    return PlaceLabels(labels, metrics, LabelScale{-s, s, s, -s});
}

std::vector<std::optional<std::array<double, 2>>> PlaceLabels(const std::vector<MapLabel>& labels,
                                                             const MapLabelMetrics& metrics, const LabelScale& scale) {
    std::vector<std::optional<std::array<double, 2>>> out(labels.size());
    const int across = metrics.pixelsAcross;
    const int down = metrics.pixelsDown > 0 ? metrics.pixelsDown : across;
    if (across <= 1 || down <= 1 || scale.right == scale.left || scale.bottom == scale.top) {
        for (std::size_t i = 0; i < labels.size(); ++i) out[i] = std::array<double, 2>{labels[i].x, labels[i].y};
        return out;
    }
    // The scale runs from (left, top) at the first pixel to (right, bottom)
    // at the last; a label lands on the whole pixel nearest its point.
    const double xPerUnit = (across - 1) / (scale.right - scale.left);
    const double yPerUnit = (down - 1) / (scale.bottom - scale.top);
    const auto px = [&](double x) { return std::floor((x - scale.left) * xPerUnit + 0.5); };
    const auto py = [&](double y) { return std::floor((y - scale.top) * yPerUnit + 0.5); };

    std::vector<std::size_t> order(labels.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    const auto simplicity = [&](std::size_t i) {
        const MapLabel& l = labels[i];
        const int largest = std::max({std::abs(l.u), std::abs(l.v), std::abs(l.w)});
        return std::array<int, 2>{largest, std::abs(l.u) + std::abs(l.v) + std::abs(l.w)};
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return simplicity(a) < simplicity(b); });

    PlacedLabels placed(std::max(across, down), 32);
    PlacedLabels namedDots(std::max(across, down), 32);
    const double h = std::ceil(metrics.lineHeight);
    for (const std::size_t i : order) {
        const MapLabel& l = labels[i];
        const double x = px(l.x), y = py(l.y);
        const double w = std::ceil(labelWidth(l.text, metrics));
        // A label wholly off the picture cannot crowd another.
        if (x + w < 0 || x - w > across || y + h < 0 || y - h > down) {
            out[i] = std::array<double, 2>{l.x, l.y};
            continue;
        }
        // A direction on the pixel of one already named (3 0 0 beside 1 0 0) is that direction.
        const LabelBox dot{x, y, x + 1, y + 1};
        if (!namedDots.free(dot)) continue;
        // Right below the dot first, as every label was; then left, above,
        // above left.  A place inside the picture comes before one that runs
        // past its edge, where the label would be cut.
        const std::array<std::array<double, 2>, 4> corners{{{x, y}, {x - w, y}, {x, y - h}, {x - w, y - h}}};
        const auto inside = [&](const LabelBox& b) { return b.left >= 0 && b.top >= 0 && b.right <= across && b.bottom <= down; };
        std::optional<std::array<double, 2>> chosen;
        for (const bool wholeOnly : {true, false}) {
            for (const auto& c : corners) {
                const LabelBox box{c[0], c[1], c[0] + w, c[1] + h};
                if ((wholeOnly && !inside(box)) || !placed.free(box)) continue;
                chosen = c;
                break;
            }
            if (chosen) break;
        }
        if (!chosen) continue;
        const auto& c = *chosen;
        placed.add(LabelBox{c[0], c[1], c[0] + w, c[1] + h});
        namedDots.add(dot);
        out[i] = std::array<double, 2>{l.x + (c[0] - x) / xPerUnit, l.y + (c[1] - y) / yPerUnit};
    }
    return out;
}

void MapPlot(double phiDeg, double elevationDeg, bool latitude, Real mapScale, Canvas& map) {
    const double phi = phiDeg * kDeg;
    const Real theta = (90 - elevationDeg) * kDeg;
    const double r = MapRadius(theta, latitude);
    map.setFillStyle(FillStyle::Transparent);
    map.circle(r * std::cos(phi), r * std::sin(phi), 0.012 * mapScale, kRed);
}

Real MapZoom(Real scale, double delta) {
    const Real next = scale + delta;
    return next > 0 ? next : scale;
}

}  // namespace qx
