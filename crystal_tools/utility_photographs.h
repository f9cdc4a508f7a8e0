#pragma once
// The two photograph tools of the "Utility" window: the direction of a
// feature from its angles in two SEM photographs taken at different specimen
// rotations (a four-stage grid search), and the tilt of a feature from its
// lengths in two photographs.  Both run on 32-bit loop counters whose sums
// drift, as the window always has.

#include <array>
#include <optional>
#include <string>

#include "crystal/numbers.h"

namespace qx {

// The window's own arc cosine, in radians, with pi/2 taken as 1.5707963.
Real UtilityArcCos(Real X);

// One candidate of the direction search: azimuth P and polar angle T of the
// direction (degrees) and the angles it gives in the two photographs.
struct DirectionPoint {
    Real P, T;
    Real phi1, phi2;
};

struct DirectionSearchInput {
    Real SemPhi1, SemRot1;  // photograph 1: feature angle and rotation (degrees)
    Real SemPhi2, SemRot2;  // photograph 2
};

struct DirectionSearchResult {
    // The folded input angles as written back into Text1 and Text3; their
    // change handlers store them again as SemPhi1 and SemPhi2.
    std::string Text1, Text3;
    Real SemPhi1, SemPhi2;
    std::array<DirectionPoint, 4> stages{};  // each stage's result, before its clamp
    DirectionPoint best{};                   // what the labels show
    std::string Label5, Label6, Label9, Label11;
};

// Errors of one candidate (P, T) against the folded inputs; phi1 and phi2 are
// the angles it gives.
Real directionError(const DirectionSearchInput& folded, Real P, Real T, Real& phi1, Real& phi2);

DirectionSearchResult directionFromPhotographs(const DirectionSearchInput& in);

struct LengthTiltResult {
    // Set when the tool cannot run (Len1 = 0); then nothing is stored or shown.
    std::optional<std::string> message;
    Real SemRot1, SemRot2;  // read from Text8 and Text6; the caller stores them
    Real tilt;              // t*, the best tilt (sign folded into Phi)
    std::string Label15, Label14;
};

// Reads Text9 (Len1), Text8 (SemRot1), Text7 (Len2) and Text6 (SemRot2).
LengthTiltResult tiltFromLengths(const std::string& Text9, const std::string& Text8, const std::string& Text7,
                                 const std::string& Text6);

}  // namespace qx
