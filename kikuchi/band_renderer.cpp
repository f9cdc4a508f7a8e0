/*
 * Draws a Kikuchi band pattern for a zone axis from the reflection list and records what it drew.
 * redraw checks the list and the axis, sorts the rows, builds the gnomonic window and finds or
 * keeps the intensity scale. It then lets bandLines pick, grade and place the bands, and only
 * after that paints the canvas and writes the band table and the stored model and view values.
 * drawKikuchiPattern turns any LimitError from redraw into a message. drawBandEdge later draws one
 * plane's edge in red, using the reference stored by the last redraw.
 */
#include "kikuchi/band_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "crystal/lattice_centring.h"
#include "crystal/metric.h"
#include "crystal/negligible_intensity.h"
#include "crystal/number_text.h"
#include "kikuchi/band_families.h"
#include "kikuchi/band_sort.h"

namespace qx {

namespace {

Hkl hklOf(const Reflection& r) { return {r.h, r.k, r.l}; }
bool isOrigin(const Reflection& r) { return r.h == 0 && r.k == 0 && r.l == 0; }

// Band intensity I = 2·Sref·Iref, 32-bit.
double bandIntensity(const Reflection& r) { return asReal(2.0 * r.s * r.i); }

struct Segment {
    double x1, y1, x2, y2;
    Color color;
};

// A redraw that can go ahead: the list's length, the zone axis in whole
// numbers and its reference.  Anything that refuses the redraw is found
// here, before anything changes.
struct RedrawPlan {
    Int32 Nref;
    Hkl g0;
    std::array<double, 3> axis;
};
// Works on the same whole-number axis that redraw later hands to makeZoneReference, so this fault
// test and the later reference agree; refusal is written only when nullopt is returned.
std::optional<RedrawPlan> checkRedraw(const CrystalModel& model, const PatternView& view,
                                      const ReflectionTable& table, std::string& refusal) {
    const Int32 Nref = model.Nref;
    // Rows run from 1 to Nref, so the table needs more than Nref entries.
    if (Nref < 1 || static_cast<std::size_t>(Nref) >= table.rows.size()) {
        refusal = "There is no reflection list to draw: calculate it in the crystal data window first";
        return std::nullopt;
    }
    const auto axis = wholeZoneAxis(view.U, view.V, view.W);
    const Hkl g0 = AzimuthRef(axis[0], axis[1], axis[2]);
    if (const char* fault = zoneReferenceFault(model, axis[0], axis[1], axis[2], g0); *fault) {
        refusal = fault;
        return std::nullopt;
    }
    return RedrawPlan{Nref, g0, axis};
}

// Whether a plane's trace (and, for the intensity scale, its band) can show
// in a picture of half-width V.
bool traceInside(const CrystalModel& model, Hkl g, const ZoneReference& zone, double twoV) {
    const Real D = BandDistance(model, g, zone);
    // A normal along the axis would give an infinite tangent, so it is excluded before tan is
    // taken.
    if (std::fabs(static_cast<double>(D)) == 90.0) return false;
    return asReal(std::tan(std::fabs(static_cast<double>(D)) * kDeg)) < twoV;
}

// Imax: the strongest band of the list that can show, centring absences
// left out.
Real intensityScale(const CrystalModel& model, const ReflectionTable& table, Int32 Nref, const ZoneReference& zone,
                    double twoV) {
    Real Imax = 0;
    const Centring centring = centringOf(model.Lt);
    for (Int32 i = 1; i <= Nref; ++i) {
        const Reflection& row = table.rows[static_cast<std::size_t>(i)];
        // Origin rows and centring absences never set the scale, so a list holding only these
        // leaves Imax at 0.
        if (isOrigin(row) || centringForbids(centring, row.h, row.k, row.l)) continue;
        if (!traceInside(model, hklOf(row), zone, twoV)) continue;
        const Real thetaB = ArcSin(reciprocalLength(model, row.h, row.k, row.l) * model.Rambda / 2.0);
        // Besides its trace, the band's Bragg angle must have a tangent below 2V to count.
        if (!(asReal(std::tan(thetaB * kDeg)) < twoV)) continue;
        const double I = bandIntensity(row);
        if (I > Imax) Imax = I;
    }
    return Imax;
}

// The lines of the drawn bands with their planes and band list rows.
struct BandLines {
    std::vector<Segment> segments;
    std::vector<std::array<Int16, 3>> planes;
    std::vector<std::string> listRows;
};

// The grey level 0..255 of an intensity ratio.
double greyLevel(const KikuchiPatternSettings& settings, double ratio) {
    double grey = 0;
    switch (settings.greyLaw) {
        // Example: a ratio of 0.5 gives 127 linear, 180 by square root, and 63 by power with
        // exponent 2.
        case GreyLaw::Power: grey = std::floor(std::pow(ratio, static_cast<double>(settings.exponent)) * 255.0); break;
        case GreyLaw::Linear: grey = std::floor(ratio * 255.0); break;
        case GreyLaw::SquareRoot: grey = std::floor(std::sqrt(ratio) * 255.0); break;
    }
    // A steep exponent can pass any integer range: it is clamped as 255 is.
    if (!(grey <= 255.0)) grey = 255.0;
    return grey;
}

// The drawing pass over the strongest rows (weakest first): the visible
// bands whose grey level passes the minimum.
BandLines bandLines(const KikuchiPatternSettings& settings, const CrystalModel& model, const ReflectionTable& table,
                    Int32 Nref, Int32 Nrefdraw, const ZoneReference& zone, Real Rangle, Real Imax, double V) {
    BandLines out;
    const double twoV = asReal(2.0 * V);
    const auto& rows = table.rows;
    // The band count keeps rows first to Nref, the top indices: Nref 500 and Nrefdraw 100 give
    // first 401, and the long long keeps the subtraction from overflowing.
    const Int32 first = Nrefdraw > Nref ? Int32(1) : Int32(static_cast<long long>(Nref) - Nrefdraw + 1);
    // The band count keeps a family of equal intensity whole, and its
    // members grade alike.
    const std::vector<Int32> drawRows = bandRowsToDraw(rows, first, Nref);
    // Imax joins the values, so a band within tolerance of Imax shares its family top; the ratio
    // can then pass 1 slightly, and greyLevel caps the result at 255.
    std::vector<double> drawnIntensities{static_cast<double>(Imax)};
    for (Int32 i : drawRows) drawnIntensities.push_back(bandIntensity(rows[static_cast<std::size_t>(i)]));
    const FamilyIntensities families(std::move(drawnIntensities));
    // A band far below the list's strongest is a reflection the symmetry
    // forbids: not drawn, not listed, whatever the grey law.
    double strongest = 0;
    // The negligible test compares each band with the strongest of the whole list, drawn or not.
    for (Int32 i = 1; i <= Nref; ++i) strongest = std::max(strongest, bandIntensity(rows[static_cast<std::size_t>(i)]));
    for (Int32 i : drawRows) {
        const Reflection& row = rows[static_cast<std::size_t>(i)];
        if (isOrigin(row) || negligibleIntensity(bandIntensity(row), strongest)) continue;
        if (!traceInside(model, hklOf(row), zone, twoV)) continue;
        const BandSegmentResult band =
            BandSegment(model, hklOf(row), zone, Rangle, V, settings.traces, CosineClamp::Clamp);
        // The azimuth of the rotated band: u already carries the rotation.
        Real azimuth = ArcCos(band.ux);
        // ArcCos gives 0 to 180, and a downward u is reflected into 180 to 360, so u = (0, -1)
        // gives 270.
        if (band.uy < 0.0) azimuth = 360.0 - azimuth;
        if (azimuth < 0.0) azimuth += 360.0;
        if (azimuth > 360.0) azimuth -= 360.0;
        // A band stays only when the tangent of its Bragg angle is below V.
        if (!(asReal(std::tan(band.thetaB * kDeg)) < V)) continue;

        const int g = static_cast<int>(greyLevel(settings, families.representative(bandIntensity(row)) / Imax));
        // g must be strictly above intensityMin. Example for g = 200: superposed gives rgb(227,
        // 227, 0), otherwise rgb(55, 55, 55), so stronger bands are darker.
        if (!(g > settings.intensityMin)) continue;
        const Color color =
            settings.superposed ? rgb(g / 2 + 127, g / 2 + 127, 0) : rgb(255 - g, 255 - g, 255 - g);
        out.segments.push_back({band.x1, band.y1, band.x2, band.y2, color});
        out.planes.push_back({row.h, row.k, row.l});
        // The row number counts drawn bands only, from 1, matching the plane's place in planes.
        out.listRows.push_back(BandListRow(static_cast<int>(out.planes.size()), row.h, row.k, row.l,
                                           std::fabs(static_cast<double>(band.azimuth.D)), azimuth, g));
    }
    return out;
}

// The picture: cleared, the bands, then the markers and the grid.
void drawPicture(Canvas& picture, const KikuchiPatternSettings& settings, const KikuchiCamera& camera,
                 const GnomonicWindow& win, const BandLines& bands, const KikuchiHooks& hooks) {
    const double V = win.V;
    picture.setForeColor(kBlack);
    if (hooks.clearPicture)
        hooks.clearPicture();
    else
        picture.clear();
    // Window coordinates with yMax at the top, the units the segment ends are in.
    picture.scale(win.xMin, win.yMax, win.xMax, win.yMin);
    for (const Segment& s : bands.segments) picture.line(s.x1, s.y1, s.x2, s.y2, s.color);

    if (settings.centreMarker) picture.circle(0, 0, 0.01 * V, rgb(0, 0, 255));
    if (settings.normalMarker) picture.circle(0, std::tan(camera.SubNormal * kDeg), 0.01 * V, rgb(0, 0, 255));
    if (settings.circleDeg) {
        // The reference circle is drawn as an outline, then the fill style is set back to solid.
        picture.setFillStyle(FillStyle::Transparent);
        picture.circle(0, 0, std::tan(*settings.circleDeg * kDeg), kBlack);
        picture.setFillStyle(FillStyle::Solid);
    }
    if (settings.grid) {
        // The grid lies in a fixed 512-unit square, with eight lines each way from 0 to 448 in
        // steps of 64, and then the window scale is restored.
        picture.scale(0, 511, 511, 0);
        for (int x = 0; x <= 448; x += 64) {
            picture.line(x, 0, x, 511, rgb(0, 255, 0));
            picture.line(0, x, 511, x, rgb(0, 255, 0));
        }
        picture.scale(win.xMin, win.yMax, win.xMax, win.yMin);
    }
    picture.setFillStyle(FillStyle::Solid);
}

KikuchiPatternResult redraw(Canvas& picture, const KikuchiPatternSettings& settings, const KikuchiCamera& camera,
                            CrystalModel& model, PatternView& view, ReflectionTable& table,
                            const KikuchiHooks& hooks) {
    KikuchiPatternResult r;
    const std::optional<RedrawPlan> plan = checkRedraw(model, view, table, r.message);
    if (!plan) return r;
    const Int32 Nref = plan->Nref;

    // A band count of 0 means the whole list.
    r.Nrefdraw = settings.bandCount == 0 ? Nref : settings.bandCount;
    // The sort reorders table.rows in place, and bandLines reads the rows in that order.
    sortBandRows(table.rows, Nref);

    r.AcqAngle = camera.AcqAngle;
    // An angle below the minimum is replaced by the hook's value where a hook is given, else by
    // kResetAcqAngle.
    if (r.AcqAngle < kMinAcqAngle) r.AcqAngle = hooks.resetAcqAngle ? hooks.resetAcqAngle() : Real(kResetAcqAngle);
    r.window = WindowCalc(r.AcqAngle, camera.XShiftDeg, camera.YShiftDeg, camera.XYRatio);
    const GnomonicWindow& win = r.window;
    if (win.xMin == win.xMax || win.yMin == win.yMax) {
        r.message = "The camera values leave the picture no width or height: check the angle and the XY ratio";
        return r;
    }
    const double V = win.V;

    r.g0 = plan->g0;
    r.Rangle = view.Rangle;
    // Rangle is in radians, and Rangle2, in degrees, is added only while a transfer is redrawing.
    if (view.Transfer == kTransferRedrawing) r.Rangle += view.Rangle2 * kDeg;
    const ZoneReference zone = makeZoneReference(model, plan->axis[0], plan->axis[1], plan->axis[2], plan->g0);

    r.Imax = view.Imax;
    // A kept scale lets successive redraws grade alike, and a stored 0 always forces a fresh scan.
    if (!settings.keepIntensityScale || r.Imax == 0.0) r.Imax = intensityScale(model, table, Nref, zone, asReal(2.0 * V));

    // With Imax 0 no band is computed, but the picture is still cleared and marked, and the empty
    // result is committed with drawn set.
    BandLines bands;
    if (r.Imax == 0.0)
        r.message = "No band of the list falls inside the pattern: nothing is drawn or listed";
    else
        bands = bandLines(settings, model, table, Nref, r.Nrefdraw, zone, r.Rangle, r.Imax, V);
    // This is checked before drawPicture, so a band list too large for the table throws while the
    // canvas, table and view are unchanged.
    if (bands.planes.size() > table.bandHkl.size()) throw LimitError("The band table is smaller than the band list");

    // Commit: the picture, the band table and the stored values.
    drawPicture(picture, settings, camera, win, bands, hooks);
    // Only the first planes.size() entries are overwritten; later entries keep their earlier
    // contents.
    std::copy(bands.planes.begin(), bands.planes.end(), table.bandHkl.begin());
    r.listRows = std::move(bands.listRows);
    model.Nrefdraw = r.Nrefdraw;
    // This stored reference is the one drawBandEdge reuses.
    view.H0 = r.g0.h;
    view.K0 = r.g0.k;
    view.L0 = r.g0.l;
    view.Imax = r.Imax;
    view.Rangle = r.Rangle;
    r.drawn = true;
    return r;
}

}  // namespace

KikuchiPatternResult drawKikuchiPattern(Canvas& picture, const KikuchiPatternSettings& settings,
                                        const KikuchiCamera& camera, CrystalModel& model, PatternView& view,
                                        ReflectionTable& table, const KikuchiHooks& hooks) {
    KikuchiPatternResult r;
    try {
        // A limit met on the way (an index sum past its range) stops the
        // redraw before the picture and the view change.
        r = redraw(picture, settings, camera, model, view, table, hooks);
    } catch (const LimitError& e) {
        // A new result drops any fields redraw set before it threw.
        r = KikuchiPatternResult{};
        r.message = std::string("The pattern cannot be drawn. ") + e.what();
        return r;
    }
    // The zone-axis map hook runs only after a completed draw.
    if (r.drawn && settings.zoneAxisMap && hooks.zoneAxisMap) hooks.zoneAxisMap();
    return r;
}

bool drawBandEdge(Canvas& picture, const CrystalModel& model, const PatternView& view, Real AcqAngle, bool trace) {
    const Hkl g{view.Hdisp, view.Kdisp, view.Ldisp};
    if (g.h == 0 && g.k == 0 && g.l == 0) return false;
    // g0 comes from the H0, K0, L0 stored by the last redraw, not from AzimuthRef.
    const Hkl g0{view.H0, view.K0, view.L0};
    const auto axis = wholeZoneAxis(view.U, view.V, view.W);
    // Testing the fault first keeps makeZoneReference from throwing for it; a LimitError from
    // BandSegment, such as a cross product past 16 bits, still reaches the caller.
    if (*zoneReferenceFault(model, axis[0], axis[1], axis[2], g0)) return false;
    const ZoneReference zone = makeZoneReference(model, axis[0], axis[1], axis[2], g0);
    const double H = std::tan(AcqAngle * kDeg);
    // Keep leaves c unclamped, and BandSegment's fabs keeps the sine real.
    const BandSegmentResult band = BandSegment(model, g, zone, view.Rangle, H, trace, CosineClamp::Keep);
    if (band.azimuth.alongAxis) return false;
    picture.line(band.x1, band.y1, band.x2, band.y2, kRed);
    return true;
}

// Seven right-aligned columns in order: band number, h, k, l, |D|, azimuth and grey level.
std::string BandListRow(int n, int h, int k, int l, Real absD, Real azimuth, int grey) {
    return rightColumn(digitPattern(n, "###0"), 5, 4) + rightColumn(digitPattern(h, "###0"), 5, 4) +
           rightColumn(digitPattern(k, "###0"), 5, 4) + rightColumn(digitPattern(l, "###0"), 5, 4) +
           rightColumn(digitPattern(absD, "##0.0"), 6, 6) + rightColumn(digitPattern(azimuth, "##0.0"), 8, 6) +
           rightColumn(digitPattern(grey, "##0"), 7, 4);
}

}  // namespace qx
