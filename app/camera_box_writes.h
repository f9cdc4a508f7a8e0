#pragma once
// The box writes of the two camera-box rules that the Kikuchi window and
// the analysis window share: the acquisition-angle box (its change handler)
// and the voltage box (its LostFocus).  Each write runs the written box's
// change handler at once, in the order the rules give.

#include <functional>
#include <string_view>

#include "platform/controls.h"

namespace qx {

class Workbench;

// AcqAngle = the box's leading number, then the clamp against the shifts,
// which rewrites the box when it fires.
// `caption` names the box when its number passes the 32-bit range.
void acqAngleBoxChanged(Workbench& wb, ui::TextBox& box, std::string_view caption);

// The voltage mirror: Acvol from the box; for a positive voltage the
// crystal window's radiation list and the other window's voltage box take
// the text, the electron option is set, and the voltage's electron
// wavelength goes through the crystal window's wavelength box, with its
// mass ratio.
// `other` is asked for only for a positive voltage and after the crystal
// window's list is written, so a voltage of 0 or less does not load the
// other window (whose load handler writes camera boxes of its own).  A
// crystal window not yet loaded is loaded before anything is stored, so its
// 20 kV default does not replace the typed voltage.
void voltageBoxLostFocus(Workbench& wb, ui::TextBox& box, std::string_view caption,
                         const std::function<ui::TextBox&()>& other);

}  // namespace qx
