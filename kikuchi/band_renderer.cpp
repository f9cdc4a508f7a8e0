#include "kikuchi/band_renderer.h"

#include <algorithm>
#include <cmath>

#include "crystal/lattice_centring.h"
#include "crystal/metric.h"
#include "crystal/negligible_intensity.h"
#include "crystal/number_text.h"
#include "kikuchi/band_sort.h"

namespace qx {

namespace {

// A box's leading number stored into an integer kind; past its range the
// refusal names the box and the text typed.
template <class Integer>
Integer boxNumber(const std::string& text, const char* box) {
    try {
        return Integer(leadingNumber(text));
    } catch (const LimitError&) {
        throw LimitError("Overflow: the " + std::string(box) + " \"" + text + "\" lies outside the range of " +
                         (sizeof(Integer) == sizeof(Int16) ? "-32768 to 32767" : "-2147483648 to 2147483647"));
    }
}

Hkl hklOf(const Reflection& r) { return {r.h, r.k, r.l}; }
bool isOrigin(const Reflection& r) { return r.h == 0 && r.k == 0 && r.l == 0; }

// Band intensity I = 2·Sref·Iref, 32-bit.
double bandIntensity(const Reflection& r) { return asReal(2.0 * r.s * r.i); }

struct Segment {
    double x1, y1, x2, y2;
    Color color;
};

}  // namespace

namespace {

PatternDisp2Result redraw(Canvas& picture, const KikuchiControls& controls, const KikuchiCamera& camera,
                          CrystalModel& model, PatternView& view, ReflectionTable& table, const KikuchiHooks& hooks) {
    PatternDisp2Result r;
    // Everything that can refuse the redraw is checked before anything changes.
    const Int16 intensityMin = boxNumber<Int16>(controls.Text2, "intensity minimum");
    const Int32 typedCount = boxNumber<Int32>(controls.Text19, "number of bands");
    const Int32 Nref = model.Nref;
    if (Nref < 1 || static_cast<std::size_t>(Nref) >= table.rows.size()) {
        r.message = "There is no reflection list to draw: calculate it in the crystal data window first";
        return r;
    }
    const Hkl g0 = AzimuthRef(view.U, view.V, view.W);
    if (const char* fault = zoneReferenceFault(model, view.U, view.V, view.W, g0); *fault) {
        r.message = fault;
        return r;
    }

    r.Nrefdraw = typedCount == 0 ? Nref : typedCount;
    sortBandRows(table.rows, Nref);

    r.AcqAngle = camera.AcqAngle;
    if (r.AcqAngle < 3.0) r.AcqAngle = hooks.resetAcqAngle ? hooks.resetAcqAngle() : Real(37);
    r.window = WindowCalc(r.AcqAngle, camera.XShiftDeg, camera.YShiftDeg, camera.XYRatio);
    const GnomonicWindow& win = r.window;
    if (win.xMin == win.xMax || win.yMin == win.yMax) {
        r.message = "The camera values leave the picture no width or height: check the angle and the XY ratio";
        return r;
    }
    const double V = win.V;
    const double twoV = asReal(2.0 * V);

    r.g0 = g0;
    r.Rangle = view.Rangle;
    if (view.Transfer == 1) r.Rangle += view.Rangle2 * kDeg;
    const ZoneReference zone = makeZoneReference(model, view.U, view.V, view.W, g0);

    const auto& rows = table.rows;
    r.Imax = view.Imax;
    if (!controls.Check4 || r.Imax == 0.0) {
        r.Imax = 0;
        const Centring centring = centringOf(model.Lt);
        for (Int32 i = 1; i <= Nref; ++i) {
            const Reflection& row = rows[static_cast<std::size_t>(i)];
            if (isOrigin(row) || centringForbids(centring, row.h, row.k, row.l)) continue;
            const Real D = BandDistance(model, hklOf(row), zone);
            if (std::fabs(static_cast<double>(D)) == 90.0) continue;
            if (!(asReal(std::tan(std::fabs(static_cast<double>(D)) * kDeg)) < twoV)) continue;
            const Real thetaB = ArcSin(DHKL(model, row.h, row.k, row.l) * model.Rambda / 2.0);
            if (!(asReal(std::tan(thetaB * kDeg)) < twoV)) continue;
            const double I = bandIntensity(row);
            if (I > r.Imax) r.Imax = I;
        }
    }

    std::vector<Segment> segments;
    std::vector<std::array<Int16, 3>> planes;
    if (r.Imax == 0.0) {
        r.message = "No band of the list falls inside the pattern: nothing is drawn or listed";
    } else {
        const bool contrast = !controls.Text10.empty();
        const double exponent = contrast ? static_cast<double>(Real(leadingNumber(controls.Text10))) : 0.0;
        const bool superposed = !controls.Fnameofimage.empty();
        const Int32 first = r.Nrefdraw > Nref ? Int32(1) : Int32(static_cast<long long>(Nref) - r.Nrefdraw + 1);
        // A band far below the list's strongest is a reflection the symmetry
        // forbids: not drawn, not listed, whatever the grey law.
        double strongest = 0;
        for (Int32 i = 1; i <= Nref; ++i) strongest = std::max(strongest, bandIntensity(rows[static_cast<std::size_t>(i)]));
        double grey = 0;  // kept from the previous band when no law is chosen
        for (Int32 i = first; i <= Nref; ++i) {
            const Reflection& row = rows[static_cast<std::size_t>(i)];
            if (isOrigin(row) || negligibleIntensity(bandIntensity(row), strongest)) continue;
            const Real D = BandDistance(model, hklOf(row), zone);
            if (std::fabs(static_cast<double>(D)) == 90.0) continue;
            if (!(asReal(std::tan(std::fabs(static_cast<double>(D)) * kDeg)) < twoV)) continue;
            const BandSegmentResult band =
                BandSegment(model, hklOf(row), zone, r.Rangle, V, controls.Check3, CosineClamp::Clamp);
            // The azimuth of the rotated band: u already carries the rotation.
            Real azimuth = ArcCos(band.ux);
            if (band.uy < 0.0) azimuth = 360.0 - azimuth;
            if (azimuth < 0.0) azimuth += 360.0;
            if (azimuth > 360.0) azimuth -= 360.0;
            if (!(asReal(std::tan(band.thetaB * kDeg)) < V)) continue;

            const double ratio = bandIntensity(row) / r.Imax;
            if (contrast)
                grey = std::floor(std::pow(ratio, exponent) * 255.0);
            else if (controls.Option1)
                grey = std::floor(ratio * 255.0);
            else if (controls.Option2)
                grey = std::floor(std::sqrt(ratio) * 255.0);
            // A steep exponent can pass any integer range: it is clamped as 255 is.
            if (!(grey <= 255.0)) grey = 255.0;
            const int g = static_cast<int>(grey);
            if (!(g > intensityMin)) continue;
            const Color color = superposed ? rgb(g / 2 + 127, g / 2 + 127, 0) : rgb(255 - g, 255 - g, 255 - g);
            segments.push_back({band.x1, band.y1, band.x2, band.y2, color});
            planes.push_back({row.h, row.k, row.l});
            r.listRows.push_back(BandListRow(static_cast<int>(planes.size()), row.h, row.k, row.l,
                                             std::fabs(static_cast<double>(band.azimuth.D)), azimuth, g));
        }
    }
    if (planes.size() > table.bandHkl.size()) throw LimitError("The band table is smaller than the band list");

    // Commit: the picture, the band table and the stored values.
    picture.setForeColor(kBlack);
    if (hooks.clearPicture)
        hooks.clearPicture();
    else
        picture.clear();
    picture.scale(win.xMin, win.yMax, win.xMax, win.yMin);
    for (const Segment& s : segments) picture.line(s.x1, s.y1, s.x2, s.y2, s.color);
    std::copy(planes.begin(), planes.end(), table.bandHkl.begin());

    if (controls.Check5) picture.circle(0, 0, 0.01 * V, rgb(0, 0, 255));
    if (controls.Check6) picture.circle(0, std::tan(camera.SubNormal * kDeg), 0.01 * V, rgb(0, 0, 255));
    if (!controls.Text9.empty()) {
        picture.setFillStyle(FillStyle::Transparent);
        picture.circle(0, 0, std::tan(Real(leadingNumber(controls.Text9)) * kDeg), kBlack);
        picture.setFillStyle(FillStyle::Solid);
    }
    if (controls.Check1) {
        picture.scale(0, 511, 511, 0);
        for (int x = 0; x <= 448; x += 64) {
            picture.line(x, 0, x, 511, rgb(0, 255, 0));
            picture.line(0, x, 511, x, rgb(0, 255, 0));
        }
        picture.scale(win.xMin, win.yMax, win.xMax, win.yMin);
    }
    picture.setFillStyle(FillStyle::Solid);

    model.Nrefdraw = r.Nrefdraw;
    view.H0 = g0.h;
    view.K0 = g0.k;
    view.L0 = g0.l;
    view.Imax = r.Imax;
    view.Rangle = r.Rangle;
    r.drawn = true;
    return r;
}

}  // namespace

PatternDisp2Result PatternDisp2(Canvas& picture, const KikuchiControls& controls, const KikuchiCamera& camera,
                                CrystalModel& model, PatternView& view, ReflectionTable& table,
                                const KikuchiHooks& hooks) {
    PatternDisp2Result r;
    try {
        // A limit met on the way (a typed number or an index sum past its
        // range) stops the redraw before the picture and the view change.
        r = redraw(picture, controls, camera, model, view, table, hooks);
    } catch (const LimitError& e) {
        r = PatternDisp2Result{};
        r.message = std::string("The pattern cannot be drawn. ") + e.what();
        return r;
    }
    if (r.drawn && controls.Check2 && hooks.zoneAxisMap) hooks.zoneAxisMap();
    return r;
}

bool Patterndisp4(Canvas& picture, const CrystalModel& model, const PatternView& view, Real AcqAngle, bool Check3) {
    const Hkl g{view.Hdisp, view.Kdisp, view.Ldisp};
    if (g.h == 0 && g.k == 0 && g.l == 0) return false;
    const Hkl g0{view.H0, view.K0, view.L0};
    if (*zoneReferenceFault(model, view.U, view.V, view.W, g0)) return false;
    const ZoneReference zone = makeZoneReference(model, view.U, view.V, view.W, g0);
    const double H = std::tan(AcqAngle * kDeg);
    const BandSegmentResult band = BandSegment(model, g, zone, view.Rangle, H, Check3, CosineClamp::Keep);
    if (band.azimuth.alongAxis) return false;
    picture.line(band.x1, band.y1, band.x2, band.y2, rgb(255, 0, 0));
    return true;
}

std::string BandListRow(int n, int h, int k, int l, Real absD, Real azimuth, int grey) {
    return rightColumn(digitPattern(n, "###0"), 5, 4) + rightColumn(digitPattern(h, "###0"), 5, 4) +
           rightColumn(digitPattern(k, "###0"), 5, 4) + rightColumn(digitPattern(l, "###0"), 5, 4) +
           rightColumn(digitPattern(absD, "##0.0"), 6, 6) + rightColumn(digitPattern(azimuth, "##0.0"), 8, 6) +
           rightColumn(digitPattern(grey, "##0"), 7, 4);
}

}  // namespace qx
