/*
 * Two photograph tools. The direction search folds the two typed feature angles into -90..90, then
 * scans azimuth P and polar angle T in four stages. Each stage is a finer grid centred on the
 * previous best, and each candidate is scored by directionError. directionError turns the
 * candidate into a unit vector, rotates it about the x axis by each photograph's rotation, and
 * compares the resulting in-image angles. The tilt tool scans -90..90 in 0.1° steps for the tilt
 * whose cosine ratio best matches the measured length ratio.
 */
#include "crystal_tools/utility_photographs.h"

#include <cmath>

#include "crystal/metric.h"
#include "crystal/number_text.h"

namespace qx {

namespace {

// The direction tool works with its own, finer degree factor and full turn;
// the tilt tool uses the program's kDeg (crystal/metric.h).
constexpr double kDirDeg = 0.0174532925;
constexpr double kFullTurn = 6.2831853;

// A loop on a 32-bit counter: start and end fixed when the loop begins, the
// counter stepped by a 32-bit sum after each pass.
template <typename Body>
void realLoop(Real start, Real end, Real step, Body body) {
    // The end is inclusive, so 0 to 90 by 10 makes ten passes.
    for (Real v = start; v <= end; v = Real(v + step)) body(v);
}

}  // namespace

Real UtilityArcCos(Real X) {
    // For |X| < 1 this is π/2 - atan(X / √(1 - X²)). X = 0 gives 1.5707963 and X = 0.5 gives about
    // 1.0472.
    if (std::fabs(X) < 1) return 1.5707963 - std::atan(X / std::sqrt(1 - X * X));
    // Arguments at or beyond ±1 are clamped: -1 or below gives π, and 1 or above gives 0.
    if (X <= -1) return Real(kFullTurn / 2);
    return 0.0;
}

Real directionError(const DirectionSearchInput& folded, Real P, Real T, Real& phi1, Real& phi2) {
    // (x, y, cT) is the candidate's unit vector, with polar angle T from z and azimuth P in the
    // x-y plane.
    const Real cT = std::cos(T * kDirDeg);
    const Real x = std::sin(T * kDirDeg) * std::cos(P * kDirDeg);
    const Real y = std::sin(T * kDirDeg) * std::sin(P * kDirDeg);
    const std::array<Real, 2> rot{folded.SemRot1, folded.SemRot2};
    std::array<Real, 2> phis{};
    for (int k = 0; k < 2; ++k) {
        const double R = rot[k] * kDirDeg;
        const Real zr = y * std::sin(R) + cT * std::cos(R);
        const Real yr = -cT * std::sin(R) + y * std::cos(R);
        const Real theta = UtilityArcCos(zr);
        Real phi = 0.0;
        // When sinθ is 0 the vector lies along z and has no in-image angle, so phi stays 0.
        if (std::sin(theta) != 0) phi = UtilityArcCos(Real(x / std::sin(theta)));
        if (yr < 0) phi = kFullTurn - phi;
        // atan(tan(phi)) folds into -90..90 degrees, the same fold applied to the inputs. For
        // example, 120° becomes -60°.
        phis[k] = std::atan(std::tan(phi)) / kDirDeg;
    }
    phi1 = phis[0];
    phi2 = phis[1];
    const Real d1 = phi1 - folded.SemPhi1;
    const Real d2 = phi2 - folded.SemPhi2;
    // The error is the Euclidean distance in (phi1, phi2) from the folded inputs.
    return std::sqrt(d1 * d1 + d2 * d2);
}

DirectionSearchResult directionFromPhotographs(const DirectionSearchInput& in) {
    DirectionSearchResult out;
    // Fold the typed angles into -90..90 and show them; the boxes' change
    // handlers read the shown texts back, so the search uses those values.
    const Real fold1 = std::atan(std::tan(in.SemPhi1 * kDirDeg)) / kDirDeg;
    const Real fold2 = std::atan(std::tan(in.SemPhi2 * kDirDeg)) / kDirDeg;
    out.Text1 = numericText(fold1);
    out.Text3 = numericText(fold2);
    // Parsing the shown texts means the search uses the inputs rounded as displayed.
    out.SemPhi1 = leadingNumber(out.Text1);
    out.SemPhi2 = leadingNumber(out.Text3);
    const DirectionSearchInput folded{out.SemPhi1, in.SemRot1, out.SemPhi2, in.SemRot2};

    DirectionPoint cur{};  // the result carried from stage to stage
    auto stage = [&](Real outerStart, Real outerEnd, Real innerStart, Real innerEnd, Real step, bool outerIsP) {
        // If no candidate errs below 100, cur keeps the previous stage's point; the strict < keeps
        // the first candidate in loop order on ties.
        Real best = 100.0;
        realLoop(outerStart, outerEnd, step, [&](Real outer) {
            realLoop(innerStart, innerEnd, step, [&](Real inner) {
                const Real P = outerIsP ? outer : inner;
                const Real T = outerIsP ? inner : outer;
                Real phi1, phi2;
                const Real e = directionError(folded, P, T, phi1, phi2);
                if (e < best) {
                    best = e;
                    cur = DirectionPoint{P, T, phi1, phi2};
                }
            });
        });
    };
    auto clampT = [&](Real lo, Real hi) {
        if (cur.T < lo) cur.T = lo;
        if (cur.T > hi) cur.T = hi;
    };

    // Stage 1 covers P 0..350 and T 0..90 in 10° steps, and stage 2 covers ±10 at 1°, both with P
    // outer. Stages 3 and 4 put T in the outer loop.
    stage(0.0, 350.0, 0.0, 90.0, 10.0, true);
    out.stages[0] = cur;
    // Clamping keeps the next window T-10..T+10 inside 0..90. For example, T = 90 becomes 80, so
    // 70..90 is searched.
    clampT(10.0, 80.0);
    stage(cur.P - 10, cur.P + 10, cur.T - 10, cur.T + 10, 1.0, true);
    out.stages[1] = cur;
    clampT(1.0, 89.0);
    stage(cur.T - 1, cur.T + 1, cur.P - 1, cur.P + 1, Real(0.1), false);
    out.stages[2] = cur;
    clampT(Real(0.1), Real(89.9));
    stage(cur.T - 0.1, cur.T + 0.1, cur.P - 0.1, cur.P + 0.1, Real(0.01), false);
    out.stages[3] = cur;

    out.best = cur;
    out.Label5 = "Phi_0=" + digitPattern(cur.P, "##0.00");
    // The label shows 90 - T, so T = 30 reads Theta_0 = 60.
    out.Label6 = "Theta_0=" + digitPattern(Real(90 - cur.T), "##0.00");
    out.Label9 = "Phi-1 calc=" + digitPattern(cur.phi1, "##0.00");
    out.Label11 = "Phi-2 calc=" + digitPattern(cur.phi2, "##0.00");
    return out;
}

LengthTiltResult tiltFromLengths(const std::string& Text9, const std::string& Text8, const std::string& Text7,
                                 const std::string& Text6) {
    LengthTiltResult out;
    const Real len1 = leadingNumber(Text9);
    const Real len2 = leadingNumber(Text7);
    out.SemRot1 = leadingNumber(Text8);
    out.SemRot2 = leadingNumber(Text6);
    // A zero length_1 would divide by zero in the ratio. The rotations are still returned so the
    // caller can store them.
    if (len1 == 0) {
        out.message = "length_1 is 0: the tilt cannot be found.";
        return out;
    }
    const Real r = len2 / len1;

    Real best = 100.0;
    Real tilt = 0.0;
    realLoop(-90.0, 90.0, Real(0.1), [&](Real t) {
        // The candidate ratio is cos(t - rot2) / cos(t - rot1), with this tool's angles in the
        // program's kDeg.
        const double q = std::cos((t - out.SemRot2) * kDeg) / std::cos((t - out.SemRot1) * kDeg);
        const Real e = std::fabs(r - q);
        if (e < best) {
            best = e;
            tilt = t;
        }
    });
    Real s = 90.0;
    // A negative tilt is shown as positive Theta with Phi = -90. For example, -30 becomes
    // Theta=30, Phi=-90.
    if (tilt < 0) {
        tilt = -tilt;
        s = -90.0;
    }
    out.tilt = tilt;
    out.Label15 = "Phi=" + numericText(s);
    out.Label14 = "Theta=" + numericText(tilt);
    return out;
}

}  // namespace qx
