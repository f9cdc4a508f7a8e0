/*
 * Turns the camera boxes' text into values: a check that each shift still fits within 85 degrees
 * beside the acquisition angle, the four-step clamp of that angle, and the voltage-to-wavelength
 * step. The clamp reads AcqAngle again after every test because each rewrite of the box may store
 * it anew. The text overload only parses the box before it runs the numeric clamp.
 */
#include "kikuchi/camera_boxes.h"

#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "crystal/electron_wavelength.h"
#include "crystal/number_text.h"
#include "kikuchi/band_renderer.h"

namespace qx {

std::string shiftRangeFault(Real A, Real Xs, Real Ys, std::string_view xCaption, std::string_view yCaption) {
    // An angle below 3 degrees (or NaN) is reset by the redraw before anything is drawn, so no
    // shift check applies to it.
    if (!(A >= kMinAcqAngle)) return {};
    // room is how far either shift may go: with A = 40 it is 45, so a shift of 50 reaches 90 > 85
    // and the message names -45 to 45.
    const double room = 85.0 - A;
    for (const auto& [shift, caption] : {std::pair{Xs, xCaption}, std::pair{Ys, yCaption}}) {
        if (!(asReal(A + std::fabs(static_cast<double>(shift))) > 85.0)) continue;
        return "\"" + std::string(caption) + "\" holds " + plainText(shift) + ": with the area at " + plainText(A) +
               " degrees it may be " + plainText(Real(-room)) + " to " + plainText(Real(room)) +
               " (the area and a shift together reach at most 85 degrees). The picture stays as it was.";
    }
    return {};
}

void ClampAcqAngle(Real& AcqAngle, Real XShiftDeg, Real YShiftDeg, const std::function<void(Real)>& rewriteBox) {
    const auto fire = [&](double clamped) {
        AcqAngle = clamped;
        if (rewriteBox) rewriteBox(AcqAngle);
    };
    // Each test reads AcqAngle anew: a rewrite runs the box's handler, which stores it again.
    if (asReal(AcqAngle - XShiftDeg) > 85.0) fire(XShiftDeg + 85.0);
    if (asReal(AcqAngle - YShiftDeg) > 85.0) fire(YShiftDeg + 85.0);
    // Example: A = 80, Xs = 10, Ys = 0: the first two tests give 70 and 80, but Xs + A is 90 > 85,
    // so this test stores 75.
    if (asReal(XShiftDeg + AcqAngle) > 85.0) fire(85.0 - XShiftDeg);
    if (asReal(YShiftDeg + AcqAngle) > 85.0) fire(85.0 - YShiftDeg);
}

void ClampAcqAngle(std::string_view boxText, std::string_view caption, Real& AcqAngle, Real XShiftDeg,
                   Real YShiftDeg, const std::function<void(Real)>& rewriteBox) {
    AcqAngle = leadingReal(boxText, caption);
    ClampAcqAngle(AcqAngle, XShiftDeg, YShiftDeg, rewriteBox);
}

RambdaCalcResult RambdaCalc(std::string_view boxText, std::string_view caption) {
    RambdaCalcResult r;
    r.acvol = leadingReal(boxText, caption);
    // A zero, negative or NaN voltage still returns acvol but leaves electron false, so the caller
    // applies nothing else.
    if (!(r.acvol > 0.0)) return r;
    r.electron = true;
    const ElectronWavelength e = electronWavelength(r.acvol);
    r.rambda = e.rambda;
    r.mmo = e.mmo;
    r.wavelengthText = numericText(r.rambda);
    return r;
}

}  // namespace qx
