#include "kikuchi/camera_boxes.h"

#include <cmath>

#include "crystal/electron_wavelength.h"
#include "crystal/number_text.h"

namespace qx {

void ClampAcqAngle(Real& AcqAngle, Real XShiftDeg, Real YShiftDeg, const std::function<void(Real)>& rewriteBox) {
    const auto fire = [&](double clamped) {
        AcqAngle = clamped;
        if (rewriteBox) rewriteBox(AcqAngle);
    };
    // Each test reads AcqAngle anew: a rewrite runs the box's handler, which stores it again.
    if (asReal(AcqAngle - XShiftDeg) > 85.0) fire(XShiftDeg + 85.0);
    if (asReal(AcqAngle - YShiftDeg) > 85.0) fire(YShiftDeg + 85.0);
    if (asReal(XShiftDeg + AcqAngle) > 85.0) fire(85.0 - XShiftDeg);
    if (asReal(YShiftDeg + AcqAngle) > 85.0) fire(85.0 - YShiftDeg);
}

void ClampAcqAngle(std::string_view boxText, Real& AcqAngle, Real XShiftDeg, Real YShiftDeg,
                   const std::function<void(Real)>& rewriteBox) {
    AcqAngle = leadingNumber(boxText);
    ClampAcqAngle(AcqAngle, XShiftDeg, YShiftDeg, rewriteBox);
}

RambdaCalcResult RambdaCalc(std::string_view boxText) {
    RambdaCalcResult r;
    r.acvol = leadingNumber(boxText);
    if (!(r.acvol > 0.0)) return r;
    r.electron = true;
    const ElectronWavelength e = electronWavelength(r.acvol);
    r.rambda = e.rambda;
    r.mmo = e.mmo;
    r.wavelengthText = numericText(r.rambda);
    return r;
}

}  // namespace qx
