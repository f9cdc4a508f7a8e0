#include "patterns/spot_pattern.h"

#include <algorithm>
#include <cmath>

#include "crystal/lattice_centring.h"
#include "crystal/metric.h"
#include "crystal/negligible_intensity.h"
#include "crystal/number_text.h"
#include "patterns/index_label.h"
#include "patterns/pattern_picture.h"

namespace qx {

namespace {

// The largest |h| of a reflection no longer than gMax: h is g . a, so
// |h| <= |g| |a|, one more for rounding.  False when it does not fit 16 bits.
bool indexBound(double gMax, double cellEdge, int& bound) {
    const double b = std::floor(gMax * cellEdge) + 1;
    if (!std::isfinite(b) || std::abs(b) > 32767) return false;
    bound = static_cast<int>(b);
    return true;
}

std::string axisText(const SpotPatternInput& in) {
    return "[" + plainText(in.U) + " " + plainText(in.V) + " " + plainText(in.W) + "]";
}

// The index bounds of a view: a spot lies |g| cos E / 2 from the centre,
// and the square view reaches sqrt(2) R in its corners; the zone order adds
// N / |[U V W]| along the axis.  Every reflection that can land in the view
// is no longer than gMax, so the bounds reach every one of them.
struct SearchBounds {
    bool fits = false;  // every bound within 16 bits
    int hmax = 0, kmax = 0, lmax = 0;
    double pairs = 0;   // the (h k) pairs, and rows of l, the search walks
};

SearchBounds searchBounds(const CrystalModel& m, double R, double zoneLength, double N, bool wZero) {
    SearchBounds b;
    const double inPlane = 2 * std::sqrt(2.0) * R, alongAxis = N / zoneLength;
    const double gMax = std::sqrt(inPlane * inPlane + alongAxis * alongAxis);
    b.fits = indexBound(gMax, m.At, b.hmax) && indexBound(gMax, m.Bt, b.kmax) && indexBound(gMax, m.Ct, b.lmax);
    if (!b.fits) return b;
    b.pairs = (2.0 * b.hmax + 1) * (2.0 * b.kmax + 1);
    // With W = 0 the l loop runs whole for the pairs on the zone's line.
    if (wZero) b.pairs += (2.0 * std::max(b.hmax, b.kmax) + 1) * (2.0 * b.lmax + 1);
    return b;
}

bool searchable(const SearchBounds& b) { return b.fits && b.pairs <= kSpotSearchPairs; }

// Why a view is refused before its search: the area, or the level when the
// same area at level 0 would be searched.
std::string searchRefusal(const SpotPatternInput& in, const CrystalModel& m, double zoneLength, const SearchBounds& b) {
    const double R = in.R;
    const bool wZero = in.W == 0.0;
    const std::string area = plainText(Real(2 * R));
    if (!searchable(searchBounds(m, R, zoneLength, 0, wZero))) {
        if (!b.fits || !searchBounds(m, R, zoneLength, 0, wZero).fits)
            return "The area " + area + " needs indices beyond 32767: zoom up (or enter a smaller area) and redraw.";
        return "The area " + area + " takes a search over more than " + digitPattern(kSpotSearchPairs, "0") +
               " index pairs: zoom up (or enter a smaller area) and redraw.";
    }
    // The level's fault: the largest level this area still searches.
    int lo = 0, hi = std::abs(static_cast<int>(in.UpperLevel));
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (searchable(searchBounds(m, R, zoneLength, mid, wZero)))
            lo = mid;
        else
            hi = mid - 1;
    }
    const std::string why = b.fits ? "takes a search over " + digitPattern(b.pairs, "0") + " index pairs, more than " +
                                         digitPattern(kSpotSearchPairs, "0")
                                   : "needs indices beyond 32767";
    return "\"Level=\" " + plainText(in.UpperLevel) + " (the Laue zone " + plainText(in.UpperLevel) +
           " layers out along " + axisText(in) + ") " + why +
           ": enter a level between " + plainText(-lo) + " and " + plainText(lo) + " for the area " + area + ".";
}
}  // namespace

SpotDefaults spotDefaults(Int16 upperLevel, Real acqAngle, Real psize) {
    SpotDefaults d;
    d.levelBox = upperLevel == 0;
    d.areaBox = acqAngle == 0.0;
    d.Psize = psize == 0.0 ? Real(kSpotDefaultPsize) : psize;
    return d;
}

SpotList spotPatternSpots(const SpotPatternInput& in, const SpotCrystal& crystal) {
    SpotList out;
    const CrystalModel& m = crystal.model;
    const double R = in.R;
    const double U = in.U, V = in.V, W = in.W;
    const int N = in.UpperLevel;

    if (m.Ar == 0.0 || m.Br == 0.0 || m.Cr == 0.0) {
        out.refusal = "The crystal has no reciprocal cell yet: enter the cell constants first.";
        return out;
    }
    const double zoneLength = directLength(m, in.U, in.V, in.W);
    if (zoneLength == 0.0) {
        out.refusal = "The zone axis " + axisText(in) + " has length 0: enter u, v and w.";
        return out;
    }
    const SearchBounds bounds = searchBounds(m, R, zoneLength, N, W == 0.0);
    if (!searchable(bounds)) {
        out.refusal = searchRefusal(in, m, zoneLength, bounds);
        return out;
    }
    const int hmax = bounds.hmax, kmax = bounds.kmax, lmax = bounds.lmax;

    // Reference reflection g0, perpendicular to the zone axis: (W, W, -U-V)
    // rounded, or (0 0 1) for a zone axis with W = 0.
    int h0 = 0, k0 = 0, l0 = 1;
    if (W != 0.0) {
        const double hk = std::floor(W + 0.5), l = std::floor(-U - V + 0.5);
        if (std::abs(hk) > 32767 || std::abs(l) > 32767) {
            out.refusal = "The zone axis " + axisText(in) + " is too long: enter smaller u, v and w.";
            return out;
        }
        h0 = k0 = static_cast<int>(hk);
        l0 = static_cast<int>(l);
    }
    if (h0 == 0 && k0 == 0 && l0 == 0) {
        out.refusal = "The zone axis " + axisText(in) +
                      " gives no reference reflection (0 0 0): enter a zone axis of whole numbers.";
        return out;
    }
    const double g0Length = reciprocalLength(m, h0, k0, l0);
    const double cosR = std::cos(in.Rangle), sinR = std::sin(in.Rangle);

    StructureFactors factors(crystal.cell, crystal.AsfX, crystal.kind, m.MMo);
    const Centring centring = centringOf(m.Lt);
    bool asfError = false;  // a missing element contributes nothing, as in the list
    Reflection row;
    // F(0 0 0) bounds every structure factor of the crystal: a spot far
    // below it is one the symmetry forbids.
    row.h = row.k = row.l = 0;
    row.s = 0;
    factors.FCalc(row, asfError);
    const double strongest = static_cast<double>(row.a) * row.a + static_cast<double>(row.b) * row.b;
    // Each reflection in view costs its structure factor, one term per atom.
    const double weighable = kSpotWeighTerms / std::max<double>(static_cast<double>(crystal.cell.size()), 1);

    for (int h = -hmax; h <= hmax; ++h) {
        for (int k = -kmax; k <= kmax; ++k) {
            // Only l close to the zone plane can pass the zone test; the test
            // itself below decides.
            int lFrom = -lmax, lTo = lmax;
            const double rest = N - (h * U + k * V);
            if (W != 0.0) {
                const double centre = rest / W;
                const double half = (2e-4 + 1e-12 * (std::abs(h * U) + std::abs(k * V) + std::abs(N))) / std::abs(W);
                const double lo = std::floor(centre - half) - 1, hi = std::ceil(centre + half) + 1;
                if (std::isfinite(lo) && std::isfinite(hi)) {
                    // A plane far outside the bounds (a tiny W) leaves the range empty.
                    lFrom = static_cast<int>(std::clamp<double>(lo, -lmax, lmax + 1.0));
                    lTo = static_cast<int>(std::clamp<double>(hi, -lmax - 1.0, lmax));
                }
            } else if (std::abs(asReal(std::abs(h * U + k * V - N))) >= 0.0001) {
                continue;  // with W = 0 the zone test does not depend on l
            }
            for (int l = lFrom; l <= lTo; ++l) {
                if (h == 0 && k == 0 && l == 0) continue;
                if (centringForbids(centring, h, k, l)) continue;
                if (!(asReal(std::abs(h * U + k * V + l * W - N)) < 0.0001)) continue;

                const Real g = reciprocalLength(m, h, k, l);
                const Real cosRho = static_cast<double>(N) / g / zoneLength;
                const Real E = kPi / 2 - ArcCos(cosRho) * kDeg;
                const double cosE = std::cos(static_cast<double>(E));
                double c = static_cast<double>(reciprocalDot(m, h, k, l, h0, k0, l0)) / g / g0Length;
                if (std::abs(cosE) > 0.01) c /= cosE;
                if (c * c > 1.0001) {
                    out.spots.clear();
                    out.refusal = "The zone axis " + axisText(in) + " is not at right angles to its reference (" +
                                  plainText(h0) + " " + plainText(k0) + " " + plainText(l0) +
                                  "), so the spot (" + plainText(h) + " " + plainText(k) + " " + plainText(l) +
                                  ") has no place: enter a zone axis of whole numbers.";
                    return out;
                }
                const long long cx = 1LL * k * l0 - 1LL * l * k0, cy = 1LL * l * h0 - 1LL * h * l0,
                                cz = 1LL * h * k0 - 1LL * k * h0;
                const Real t = cx * U + cy * V + cz * W;
                const double sign = t < 0.0 ? 1.0 : -1.0;
                // A reflection parallel to g0 lies on the reference row
                // itself; rounding may take c just past 1 elsewhere.
                const bool onRow = cx == 0 && cy == 0 && cz == 0;
                const double sn = onRow ? 0.0 : sign * std::sqrt(std::max(0.0, 1.0 - c * c));
                const Real x = (cosR * c + sinR * sn) * g * cosE / 2;
                const Real y = (cosR * sn - sinR * c) * g * cosE / 2;
                if (!(std::abs(static_cast<double>(x)) < R && std::abs(static_cast<double>(y)) < R)) continue;

                if (static_cast<double>(++out.weighed) > weighable) {
                    out.spots.clear();
                    out.refusal = "The area " + plainText(Real(2 * R)) + " holds more than " +
                                  digitPattern(weighable, "0") +
                                  " reflections to weigh, too many to draw in a few seconds: zoom up (or enter a "
                                  "smaller area) and redraw.";
                    return out;
                }
                row.h = h;
                row.k = k;
                row.l = l;
                row.s = g / 2;
                factors.FCalc(row, asfError);
                const Real I = static_cast<double>(row.a) * row.a + static_cast<double>(row.b) * row.b;
                // A spot the symmetry forbids is not drawn, and does not count.
                if (negligibleIntensity(I, strongest)) continue;
                if (out.spots.size() >= kSpotLimit) {
                    out.spots.clear();
                    out.refusal = "The area " + plainText(Real(2 * R)) + " holds more than " +
                                  plainText(static_cast<int>(kSpotLimit)) +
                                  " spots, too many to tell apart: zoom up (or enter a smaller area) and redraw.";
                    return out;
                }
                out.spots.push_back({row.h, row.k, row.l, x, y, I});
            }
        }
    }
    return out;
}

int spotGrey(double I, double Imax, SpotScale scale, const std::optional<Real>& power, int previous) {
    // Nothing visible is brighter than nothing: without a normaliser every ratio is 0.
    const double ratio = Imax > 0 ? I / Imax : 0.0;
    double q = previous;
    if (scale == SpotScale::Intensity) q = 255 - std::floor(255 * ratio);
    if (scale == SpotScale::SquareRoot) q = 255 - std::floor(255 * std::sqrt(ratio));
    if (power) q = 255 - std::floor(255 * std::pow(ratio, static_cast<double>(*power)));
    if (std::isnan(q)) return 255;
    return static_cast<int>(std::clamp(q, 0.0, 255.0));
}

SpotPatternResult drawSpotPattern(const SpotPatternInput& in, const SpotCrystal& crystal, Canvas& canvas) {
    return drawSpots(in, spotPatternSpots(in, crystal), canvas);
}

SpotPatternResult drawSpots(const SpotPatternInput& in, const SpotList& list, Canvas& canvas) {
    SpotPatternResult out;
    out.Imax = in.Imax;
    if (!list.refusal.empty()) {
        out.refusal = list.refusal;
        return out;
    }
    if (out.Imax == 0.0)
        for (const Spot& s : list.spots)
            if (s.I > out.Imax) out.Imax = s.I;

    const double R = in.R;
    startPatternPicture(canvas, R);
    if (in.UpperLevel == 0) drawCentreSpot(canvas, R * in.Psize, in.labels);

    const std::optional<Real>& power = in.power;
    const double radius = R * in.Psize / 2;
    int q = 0;
    for (const Spot& s : list.spots) {
        q = spotGrey(s.I, out.Imax, in.scale, power, q);
        if (q == 255) continue;
        const Color grey = rgb(q, q, q);
        canvas.setFillStyle(FillStyle::Solid);
        canvas.setFillColor(grey);
        canvas.circle(s.x, s.y, radius, grey);
        if (in.labels) {
            canvas.setCurrentPosition(s.x, s.y);
            canvas.print(indexLabel(s.h, s.k, s.l));
        }
    }
    return out;
}

}  // namespace qx
