#pragma once
// The arithmetic of the two camera boxes shared by the Kikuchi and analysis
// windows: the acquisition-angle clamp and the voltage box.  The box writes
// stay with the window (one helper there serves both boxes of each kind), so
// that a write runs the box's change handler at the point the rule says.

#include <functional>
#include <string>
#include <string_view>

#include "crystal/number_text.h"
#include "crystal/numbers.h"

namespace qx {

// The shifts a picture can show at the area A: the area and a shift
// together reach at most 85 degrees, the limit the area box's clamp keeps.
// Past it the picture lies far off the pattern and shows nothing.  The
// message naming the first shift past it, its value and the range the
// area leaves it; empty when both are inside (or A is below the smallest
// area drawn, which the redraw resets first).
std::string shiftRangeFault(Real A, Real Xs, Real Ys, std::string_view xCaption, std::string_view yCaption);

// The acquisition-angle clamp, after the change handler has stored the
// box's leading number in AcqAngle.  Four tests in order, each strict on the
// 32-bit sum or difference: A − Xs > 85, A − Ys > 85, Xs + A > 85,
// Ys + A > 85.  A test that fires stores the clamped angle in AcqAngle and
// calls rewriteBox with it; the window writes the box there (numeric text
// with a leading blank), which runs the change handler again and may store
// AcqAngle anew, so the later tests read AcqAngle as that left it.
void ClampAcqAngle(Real& AcqAngle, Real XShiftDeg, Real YShiftDeg, const std::function<void(Real)>& rewriteBox);
// The whole rule from the box's text: AcqAngle = its leading number, then the clamp.
// `caption` names the box when the number passes the 32-bit range.
void ClampAcqAngle(std::string_view boxText, std::string_view caption, Real& AcqAngle, Real XShiftDeg,
                   Real YShiftDeg, const std::function<void(Real)>& rewriteBox);

// What a voltage box's LostFocus does, in the order the window applies it:
//   Acvol = acvol (always);
//   when electron: the crystal window's radiation list text, then the other
//   window's voltage box, get the box's text (read again for each write);
//   the crystal window's "Electron" option is set; Rambda = rambda; the
//   crystal window's wavelength box gets wavelengthText (its change handler
//   reads Rambda back from it); MMo = mmo.  The wavelength and mass ratio
//   are those the crystal window's radiation list gives the same voltage.
struct RambdaCalcResult {
    Real acvol;                 // leading number of the box, stored even when not positive
    bool electron = false;      // acvol > 0: the rest applies
    Real rambda;                // the electron wavelength of acvol, Å
    Real mmo;                   // its relativistic mass ratio
    std::string wavelengthText; // rambda as numeric text with a leading blank
};
RambdaCalcResult RambdaCalc(std::string_view boxText, std::string_view caption = "Acc. Vol (kv)=");

}  // namespace qx
