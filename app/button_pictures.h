#pragma once
// The pictures of the picture-only buttons: the four arrows of the Kikuchi
// window's shift cross and the small turning arrows beside CW and ACW of the
// Kikuchi, spot and fiber windows.

#include <QImage>

namespace qx::ui {
class CommandButton;
}

namespace qx {

// A dark triangle pointing right (0), up (1), left (2) or down (3).
QImage arrowPicture(int index);

// A turning arrow, short for the fine step and long for the coarse one,
// clockwise or anticlockwise.
QImage turnPicture(bool clockwise, bool large);

// The spot and fiber windows' four buttons beside CW and ACW: the fine and
// coarse turns each way, shown by their pictures and named in their tips.
void showTurnButtons(ui::CommandButton& cwFine, ui::CommandButton& cwCoarse, ui::CommandButton& acwFine,
                     ui::CommandButton& acwCoarse);

}  // namespace qx
