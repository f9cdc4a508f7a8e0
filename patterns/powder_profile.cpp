/*
 * Turns the d* histogram into a powder profile over 2-theta. Each non-empty bin up to NHist
 * becomes one peak at its Bragg angle, a mix of a Gaussian and a Lorentzian share set by Gratio
 * percent. The profile's points are independent sums over those peaks, computed through
 * forEachPoint, then divided by the grid product. The peak list, plot, cursor read-out and records
 * all read the finished profile and map point j to 2-theta with powderTwoTheta, so each needs the
 * Ttmin and Ttmax the profile was built with.
 */
#include "patterns/powder_profile.h"

#include <algorithm>
#include <cmath>

#include "crystal/metric.h"
#include "crystal/number_text.h"
#include "crystal/record_file.h"
#include "patterns/peak_shape.h"
#include "patterns/point_loop.h"
#include "patterns/profile_peaks.h"

namespace qx {

namespace {

// One bin's peak: its Bragg angle and the factors before the shape.
struct BinPeak {
    double t;       // 2-theta of the bin's lower edge, degrees
    double gauss;   // factor of the Gaussian share
    double lorentz; // factor of the Lorentzian share
};

}  // namespace

// Point j lies j/1000 of the way from Ttmin to Ttmax: Ttmin 10, Ttmax 90 and j 250 give 30
// degrees. A Ttmax below Ttmin runs the points downwards.
Real powderTwoTheta(Real Ttmin, Real Ttmax, int j) {
    return (static_cast<double>(Ttmax) - Ttmin) * j / 1000 + Ttmin;
}

PowderProfileResult buildPowderProfile(const PowderSettings& in, const DstarGrid& grid, const std::vector<float>& hist,
                                  const std::function<void(int)>& progress, int threads) {
    const double omega = in.Omega, g = in.Gratio;
    std::vector<BinPeak> peaks;
    bool inRange = false;
    for (int m = 0; m <= grid.NHist && m < static_cast<int>(hist.size()); ++m) {
        const double H = hist[static_cast<std::size_t>(m)];
        if (!(H > 0)) continue;
        // Bin NHist sits at d* = 1/Dmin: Dmin 0.5, NHist 1000 and m 500 give s = 1, so d = 1.
        const Real s = m / static_cast<double>(grid.Dmin) / static_cast<int>(grid.NHist);
        const Real x = static_cast<double>(in.Rambda) / 2 * s;
        // Bragg's law, sin theta = lambda * d* / 2.
        const Real t = 2 * static_cast<double>(ArcSin(x));
        // Past x = 1 there is no Bragg angle: the bin's peak sits at 180 all the same.
        if (x < 1.0 && t >= std::min(in.Ttmin, in.Ttmax) && t <= std::max(in.Ttmin, in.Ttmax)) inRange = true;
        // Both factors give the shape unit area for a full width omega. Gratio 100 is a pure
        // Gaussian; 0 is a pure Lorentzian.
        peaks.push_back({static_cast<double>(t), g / 100 * 2 * std::sqrt(kLn2) * H / omega / std::sqrt(kPi),
                         (1 - g / 100) * 2 * H / kPi / omega});
    }

    PowderProfileResult out;
    out.anyIntensity = !peaks.empty();
    out.peakInRange = inRange;
    out.Profile.assign(kProfileLast + 1, 0.0f);
    // The work estimate, peaks times points, decides whether threads are used. Each j writes only
    // its own element, so no lock is needed.
    forEachPoint(
        kProfileLast, static_cast<long long>(peaks.size()) * (kProfileLast + 1), threads,
        [&](int j) {
            const double tt = powderTwoTheta(in.Ttmin, in.Ttmax, j);
            float p = 0;
            for (const BinPeak& b : peaks) {
                const double D = b.t - tt;
                p = addGaussian(p, b.gauss, D, omega);
                // Lorentzian of full width omega at half maximum: 1 / (1 + 4 D² / omega²).
                p = static_cast<float>(p + b.lorentz / (D * 4 * D / omega / omega + 1));
            }
            if (!std::isfinite(p)) throw LimitError("The powder profile overflows: the intensities are too large");
            out.Profile[static_cast<std::size_t>(j)] = p;
        },
        progress);

    // Imax is taken after the division by the grid product, so it matches the stored profile.
    const double product = grid.GridProduct;
    for (float& p : out.Profile) {
        p = static_cast<float>(p / product);
        if (out.Imax < p) out.Imax = p;
    }
    return out;
}

std::vector<std::string> powderPeakList(const std::vector<float>& profile, Real Imax, Real Ttmin, Real Ttmax,
                                        Real Rambda) {
    std::vector<std::string> out{"2-Theta   d     I/Io"};
    for (int j : profilePeaks(profile, Imax)) {
        const Real tt = powderTwoTheta(Ttmin, Ttmax, j);
        // d from the point's 2-theta by Bragg's law with the given wavelength.
        const Real d = (static_cast<double>(Rambda) / 2) / std::sin(tt / 2 / 180 * kPi);
        const double percent = peakPercent(profile, j, Imax);
        // d to three decimals, as the read-out shows it: two leave 0.01 A unsaid.
        out.push_back(digitPattern(tt, "##0.00") + "    " + digitPattern(d, "#0.000") + "    " +
                      digitPattern(percent, "##0"));
    }
    return out;
}

bool drawPowderProfile(Canvas& c, const std::vector<float>& profile, Real Ttmin, Real Ttmax, Real N) {
    // N divides every point. A zero N, an empty range or a profile shorter than kProfileLast + 1
    // points draws nothing.
    if (N == 0 || Ttmax == Ttmin || profile.size() < kProfileLast + 1) return false;
    const double n = N;
    // The y scale runs from 1.01 at the top to -0.01 at the bottom, which leaves a margin around
    // values of 0..1.
    c.scale(Ttmin, 1.01, Ttmax, -0.01);
    double x = Ttmin, y = profile[0] / n;
    c.pset(x, y, kBlack);
    for (int j = 1; j <= kProfileLast; ++j) {
        const double x2 = powderTwoTheta(Ttmin, Ttmax, j), y2 = profile[static_cast<std::size_t>(j)] / n;
        c.line(x, y, x2, y2, kBlack);
        x = x2;
        y = y2;
    }
    return true;
}

std::optional<PowderReadout> powderReadout(double X, const CrystalModel& model, const std::vector<float>& profile,
                                           Real Ttmin, Real Ttmax, Real Imax) {
    const Real x = X;
    if (x == 0 || Ttmax == Ttmin || profile.size() < kProfileLast + 1) return std::nullopt;
    PowderReadout out;
    out.twoTheta = "2-Theta=" + digitPattern(x, "##0.00");
    out.d = "d(A)=" + digitPattern(Bragg(model, x), "#0.000");
    // The inverse of powderTwoTheta, rounded to the nearest point: x 30 in the range 10..90 gives
    // j = 250.
    const double j = std::floor((static_cast<double>(x) - Ttmin) / (static_cast<double>(Ttmax) - Ttmin) * 1000 + 0.5);
    out.intensity = profileIntensityText(profile, j, Imax);
    return out;
}

std::vector<std::string> powderProfileRecords(const std::vector<float>& profile, Real Ttmin, Real Ttmax, Real Omega,
                                              Real Gratio, Real P, Real Q, Real R) {
    // Seven setting records come first, then one 2-theta/intensity record per point.
    std::vector<std::string> out = {recordLine({"2-theta min", Ttmin}), recordLine({"2-theta max", Ttmax}),
                                    recordLine({"FWHM(deg.)", Omega}),  recordLine({"Gratio", Gratio}),
                                    recordLine({"P", P}),               recordLine({"Q", Q}),
                                    recordLine({"R", R})};
    for (int j = 0; j <= kProfileLast && j < static_cast<int>(profile.size()); ++j)
        out.push_back(recordLine({powderTwoTheta(Ttmin, Ttmax, j), Real(profile[static_cast<std::size_t>(j)])}));
    return out;
}

}  // namespace qx
