#pragma once
// The electron Debye-Scherrer ring profile: every bin of the d* histogram
// folded with a Gaussian in d*, sampled at 1001 points from 0 to Drmax; its
// peak list, its drawing as a curve and as rings, the read-outs and its file.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "crystal/canvas.h"
#include "crystal/numbers.h"
#include "patterns/dstar_histogram.h"

namespace qx {

struct RingSettings {
    Real Drmax;        // d* of the last point, 1/Å
    Real Omega;        // full width at half maximum, 1/Å
    bool squareRoot;   // Check1 "Sqr( I )"
};

// d* of profile point j, 1/Å.
Real ringDstar(Real Drmax, int j);

// The profile from bins 1..NHist (square-rooted when asked).
std::vector<float> buildRingProfile(const RingSettings& in, const DstarGrid& grid, const std::vector<float>& hist,
                               const std::function<void(int)>& progress = {}, int threads = 0);

// The largest profile value.
Real ringMaximum(const std::vector<float>& profile);

// User scales of the profile and the ring pictures; the rings have their
// origin in the centre or in the lower left corner.
void scaleRingPictures(Canvas& profilePicture, Canvas& ringPicture, Real Drmax, bool centreOrigin);

// The profile curve scaled so that Imax lies at the top, and one circle per
// point j = 1..1000 in the grey of its height (full at Imax, inverted on a
// white background), then the red centre.  Nothing is drawn (and false
// returned) when Imax or Drmax is 0.
bool drawRingPattern(Canvas& profilePicture, Canvas& ringPicture, const std::vector<float>& profile, Real Drmax,
                     Real Imax, bool inverse);

// Grey level of a profile height: 0..255, half to even.
int ringGrey(double height, double Imax, bool inverse);

// Header "d     I/Io" then one line per peak.
std::vector<std::string> ringPeakList(const std::vector<float>& profile, Real Imax, Real Drmax);

// Read-out on the profile at d* = X: "d(A)=" and, when the point lies on the
// profile and Imax is not 0, "I(%)=".  Nothing at X = 0.
struct RingProfileReadout {
    std::string d;
    std::optional<std::string> intensity;
};
std::optional<RingProfileReadout> ringProfileReadout(double X, const std::vector<float>& profile, Real Drmax,
                                                     Real Imax);

// Read-out on the rings at (X, Y): "d(A)=" of the ring through the point;
// nothing at the origin.
std::optional<std::string> ringReadout(double X, double Y);

// The 1001 lines of the ring profile file.
std::vector<std::string> ringProfileRecords(const std::vector<float>& profile, Real Drmax);

}  // namespace qx
