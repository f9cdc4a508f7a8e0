/*
 * Draws the button pictures with QPainter on transparent ARGB images: a triangle turned in quarter
 * steps for the shift arrows, and an arc with a head for turning, mirrored for clockwise;
 * showTurnButtons sets the four turn pictures and their tips.
 */
#include "app/button_pictures.h"

#include <QPainter>
#include <QPainterPath>

#include "platform/buttons.h"

namespace qx {

QImage arrowPicture(int index) {
    QImage img(17, 17, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(8.5, 8.5);
    // With y pointing down, a positive angle turns clockwise on screen, so -90 per index gives
    // right, up, left, down.
    p.rotate(-90.0 * index);
    QPainterPath tri;
    tri.moveTo(6, 0);
    tri.lineTo(-4, -6);
    tri.lineTo(-4, 6);
    tri.closeSubpath();
    p.fillPath(tri, QColor(40, 40, 40));
    return img;
}

QImage turnPicture(bool clockwise, bool large) {
    QImage img(15, 15, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    if (clockwise) {  // mirror the anticlockwise arrow
        // Translating by the width before the -1 scale keeps the mirrored drawing inside the
        // image.
        p.translate(15, 0);
        p.scale(-1, 1);
    }
    const QColor ink(40, 40, 40);
    p.setPen(QPen(ink, large ? 1.8 : 1.2));
    const QRectF arc = large ? QRectF(2, 2, 11, 11) : QRectF(4.5, 4.5, 6, 6);
    const int span = large ? 270 : 200;
    // Qt takes arc angles in sixteenths of a degree, so the coarse span of 270 sweeps three
    // quarters of the circle.
    p.drawArc(arc, 90 * 16, span * 16);  // from the top, anticlockwise
    // The head at the top, pointing left (the sense of the arc's start).
    const double cx = arc.center().x(), top = arc.top();
    QPainterPath head;
    head.moveTo(cx - 3, top);
    head.lineTo(cx + 1, top - 2.5);
    head.lineTo(cx + 1, top + 2.5);
    head.closeSubpath();
    p.fillPath(head, ink);
    return img;
}

void showTurnButtons(ui::CommandButton& cwFine, ui::CommandButton& cwCoarse, ui::CommandButton& acwFine,
                     ui::CommandButton& acwCoarse) {
    cwFine.setPicture(turnPicture(true, false));
    cwCoarse.setPicture(turnPicture(true, true));
    acwFine.setPicture(turnPicture(false, false));
    acwCoarse.setPicture(turnPicture(false, true));
    cwFine.setToolTip("CW, a fifth of the pitch");
    cwCoarse.setToolTip("CW, five pitches");
    acwFine.setToolTip("ACW, a fifth of the pitch");
    acwCoarse.setToolTip("ACW, five pitches");
}

}  // namespace qx
