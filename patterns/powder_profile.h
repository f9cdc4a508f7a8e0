#pragma once
// The X-ray powder profile: every bin of the d* histogram folded with a
// pseudo-Voigt peak at its Bragg angle, sampled at 1001 points of 2-theta;
// its peak list, its drawing, the read-out at a point and its file.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "crystal/canvas.h"
#include "crystal/crystal_model.h"
#include "crystal/numbers.h"
#include "patterns/dstar_histogram.h"

namespace qx {

inline constexpr int kProfileLast = 1000;  // profile points 0..1000

struct PowderSettings {
    Real Ttmin, Ttmax;  // 2-theta of the first and last point, degrees
    Real Omega;         // full width at half maximum, degrees 2-theta
    Real Gratio;        // Gaussian share, percent
    Real Rambda;        // wavelength, Å
};

struct PowderProfileResult {
    std::vector<float> Profile;  // 0..1000, divided by the grid product
    Real Imax;                   // the largest profile value (0 when nothing contributes)
    bool anyIntensity = false;   // some bin holds an intensity
    bool peakInRange = false;    // some such bin's Bragg angle lies between Ttmin and Ttmax
};

// 2-theta of profile point j, degrees.
Real powderTwoTheta(Real Ttmin, Real Ttmax, int j);

// The profile from bins 0..NHist of the histogram, then divided by the grid
// product, with its maximum.  progress(j) runs on the calling thread.
PowderProfileResult buildPowderProfile(const PowderSettings& in, const DstarGrid& grid, const std::vector<float>& hist,
                                  const std::function<void(int)>& progress = {}, int threads = 0);

// The peak list: its header, then one line per peak of at least 1 % of Imax.
// Only the header when Imax is 0.
std::vector<std::string> powderPeakList(const std::vector<float>& profile, Real Imax, Real Ttmin, Real Ttmax,
                                        Real Rambda);

// Draws the profile scaled so that N lies at the top.  Nothing is drawn (and
// false returned) when N is 0 or Ttmax equals Ttmin.
bool drawPowderProfile(Canvas& c, const std::vector<float>& profile, Real Ttmin, Real Ttmax, Real N);

// The read-out at 2-theta X: "2-Theta=", "d(A)=" and, when the point lies on
// the profile and Imax is not 0, "I(%)=".  Nothing at X = 0 or when Ttmax
// equals Ttmin.
struct PowderReadout {
    std::string twoTheta, d;
    std::optional<std::string> intensity;
};
std::optional<PowderReadout> powderReadout(double X, const CrystalModel& model, const std::vector<float>& profile,
                                           Real Ttmin, Real Ttmax, Real Imax);

// The 1008 lines of the powder profile file.
std::vector<std::string> powderProfileRecords(const std::vector<float>& profile, Real Ttmin, Real Ttmax, Real Omega,
                                              Real Gratio, Real P, Real Q, Real R);

}  // namespace qx
