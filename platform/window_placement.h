#pragma once
// Where a window opens on the screen: inside the available area (no part
// below the task bar or off an edge), starting from its usual place and
// cascading down and to the right past every window already there, so no
// new window hides another one's title bar.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

namespace qx::ui {

// The cascade step in pixels: about one title bar.
inline constexpr int kCascadeStep = 30;

// The frame's top-left for a window whose frame (title bar and borders
// included) has the size `frame`.  `usual` is where the window would open
// on its own; `taken` holds the frame top-lefts of the windows already
// shown.  A position counts as taken when another window's corner lies
// within half a step of it.  A frame larger than the area keeps its title
// bar and left edge inside.
QPoint placeWindow(const QRect& available, const QSize& frame, const QPoint& usual, const std::vector<QPoint>& taken,
                   int step = kCascadeStep);

// The border a window manager adds around a window not yet shown, whose
// real frame is not known yet: a title bar and thin edges.
inline constexpr QMargins kAssumedFrame{8, 31, 8, 8};

}  // namespace qx::ui
