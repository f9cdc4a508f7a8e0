#pragma once
// The pictures of the Kikuchi window's picture-only buttons: the four
// arrows of the shift cross and the small turning arrows beside CW and ACW.

#include <QImage>

namespace qx {

// A dark triangle pointing right (0), up (1), left (2) or down (3).
QImage arrowPicture(int index);

// A turning arrow, short for the tenth step and long for the tenfold one,
// clockwise or anticlockwise.
QImage turnPicture(bool clockwise, bool large);

}  // namespace qx
