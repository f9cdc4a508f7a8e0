/*
 * Builds the electron ring profile and everything read from it. buildRingProfile first collects
 * one Gaussian per non-empty histogram bin, then fills each of the 1001 points by summing every
 * Gaussian at that point's d*. ringMaximum gives the Imax that drawing, peak list and read-out
 * divide by. All of them map point j to d* through ringDstar, and drawing and read-out need the
 * full 1001 points.
 */
#include "patterns/ring_profile.h"

#include <algorithm>
#include <cmath>

#include "crystal/number_text.h"
#include "crystal/record_file.h"
#include "patterns/peak_shape.h"
#include "patterns/point_loop.h"
#include "patterns/powder_profile.h"
#include "patterns/profile_peaks.h"

namespace qx {

namespace {

// Gathered before the point loop, so each point walks only the bins that hold intensity.
struct BinPeak {
    double d;       // d* of the bin's lower edge
    double height;  // factor before the Gaussian
};

}  // namespace

// The product is taken before the division, so Drmax = 2 and j = 500 give 1.0 exactly.
Real ringDstar(Real Drmax, int j) { return static_cast<double>(Drmax) * j / 1000; }

std::vector<float> buildRingProfile(const RingSettings& in, const DstarGrid& grid, const std::vector<float>& hist,
                               const std::function<void(int)>& progress, int threads) {
    const double omega = in.Omega;
    std::vector<BinPeak> peaks;
    // Bin 0 is never used, and a histogram shorter than NHist + 1 stops the loop early.
    for (int m = 1; m <= grid.NHist && m < static_cast<int>(hist.size()); ++m) {
        const double H = hist[static_cast<std::size_t>(m)];
        // The negated test also skips NaN bins.
        if (!(H > 0)) continue;
        // Bin m sits at m / (Dmin · NHist): Dmin = 0.5, NHist = 100, m = 50 give d* = 1.0.
        const Real d = m / static_cast<double>(grid.Dmin) / static_cast<int>(grid.NHist);
        peaks.push_back({static_cast<double>(d), H * std::sqrt(kLn2) / omega / std::sqrt(kPi)});
    }
    std::vector<float> out(kProfileLast + 1, 0.0f);
    // Each point writes only its own slot, so points may run on several threads; the work passed
    // is peaks × 1001 Gaussian terms.
    forEachPoint(
        kProfileLast, static_cast<long long>(peaks.size()) * (kProfileLast + 1), threads,
        [&](int j) {
            const double s = ringDstar(in.Drmax, j);
            float p = 0;
            for (const BinPeak& b : peaks) p = addGaussian(p, b.height, b.d - s, omega);
            if (in.squareRoot) p = static_cast<float>(std::sqrt(static_cast<double>(p)));
            // The check follows the square root, so an overflow is caught whichever way the
            // profile is built; the throw leaves no partial result.
            if (!std::isfinite(p)) throw LimitError("The ring profile overflows: the intensities are too large");
            out[static_cast<std::size_t>(j)] = p;
        },
        progress);
    return out;
}

Real ringMaximum(const std::vector<float>& profile) {
    Real out = 0;
    for (float p : profile)
        if (out < p) out = p;
    return out;
}

void scaleRingPictures(Canvas& profilePicture, Canvas& ringPicture, Real Drmax, bool centreOrigin) {
    const double r = Drmax;
    // Heights are divided by Imax before drawing, so 0..1 fits with a margin of 0.01 above and
    // below.
    profilePicture.scale(0, 1.01, r, -0.01);
    if (centreOrigin)
        ringPicture.scale(-r, r, r, -r);
    else
        ringPicture.scale(0, r, r, 0);
}

int ringGrey(double height, double Imax, bool inverse) {
    // A typed normaliser below the profile (or negative) would leave the grey range: clamp.
    const double level = halfEven(height / Imax * 255);
    int c = static_cast<int>(std::clamp(level, 0.0, 255.0));
    if (inverse) c = 255 - c;
    return c;
}

bool drawRingPattern(Canvas& profilePicture, Canvas& ringPicture, const std::vector<float>& profile, Real Drmax,
                     Real Imax, bool inverse) {
    if (Imax == 0 || Drmax == 0 || profile.size() < kProfileLast + 1) return false;
    const double n = Imax;
    // Point 0 starts the curve as a dot; each later point adds a segment from the one before.
    double x = 0, y = profile[0] / n;
    profilePicture.pset(x, y, kBlack);
    for (int j = 1; j <= kProfileLast; ++j) {
        const double s = ringDstar(Drmax, j);
        const double p = profile[static_cast<std::size_t>(j)];
        profilePicture.line(x, y, s, p / n, kBlack);
        x = s;
        y = p / n;
        const int c = ringGrey(p, n, inverse);
        // The ring has radius d*, so point 0 has no ring.
        ringPicture.circle(0, 0, s, rgb(c, c, c));
    }
    ringPicture.pset(0, 0, kRed);
    return true;
}

std::vector<std::string> ringPeakList(const std::vector<float>& profile, Real Imax, Real Drmax) {
    std::vector<std::string> out{"d     I/Io"};
    for (int j : profilePeaks(profile, Imax)) {
        const Real d = 1 / static_cast<double>(ringDstar(Drmax, j));
        const double percent = peakPercent(profile, j, Imax);
        out.push_back(digitPattern(d, "#0.00") + "    " + digitPattern(percent, "##0"));
    }
    return out;
}

std::optional<RingProfileReadout> ringProfileReadout(double X, const std::vector<float>& profile, Real Drmax,
                                                     Real Imax) {
    const Real x = X;
    if (x == 0 || Drmax == 0 || profile.size() < kProfileLast + 1) return std::nullopt;
    RingProfileReadout out;
    out.d = "d(A)=" + digitPattern(1 / static_cast<double>(x), "##0.000");
    // X is turned to the nearest point: X = 0.5 with Drmax = 2 gives j = 250.
    const double j = std::floor(static_cast<double>(x) / static_cast<double>(Drmax) * 1000 + 0.5);
    out.intensity = profileIntensityText(profile, j, Imax);
    return out;
}

std::optional<std::string> ringReadout(double X, double Y) {
    const Real x = X, y = Y;
    if (x == 0 && y == 0) return std::nullopt;
    // The distance from the centre is d*, and its inverse is d.
    const double r = std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y);
    return "d(A)=" + digitPattern(1 / r, "##0.000");
}

std::vector<std::string> ringProfileRecords(const std::vector<float>& profile, Real Drmax) {
    std::vector<std::string> out;
    for (int j = 0; j <= kProfileLast && j < static_cast<int>(profile.size()); ++j) {
        const Real s = static_cast<double>(Real(j)) * Drmax / 1000;
        out.push_back(recordLine({s, Real(profile[static_cast<std::size_t>(j)])}));
    }
    return out;
}

}  // namespace qx
