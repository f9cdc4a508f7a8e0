#pragma once
// Picture area.  Drawing uses a user scale: scale(left, top, right, bottom)
// names the user coordinates of the first and last pixel, so (0, 511)-(511, 0)
// on a 512 x 512 picture addresses pixels 0..511 with y up.  Circles stay
// round in pixels with their radius in x units.
//
// Persistent drawing (off by default): while on, drawings go into the
// persistent image (background colour, background picture, drawings) and a
// clear resets that image; while off, drawings lie over the image and a
// clear removes only them.  point() reads the persistent image while
// persistent drawing is on and the picture as shown while it is off.
// Saving writes the persistent image, or the picture as shown when
// persistent drawing was never switched on.
//
// The control has a 2-pixel sunken border by default, inside its Width and
// Height (twips), as the classic control had; the drawing area is inside it.

#include <QFont>
#include <QImage>
#include <QSizeF>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "crystal/canvas.h"
#include "platform/control.h"
#include "platform/label_glyphs.h"

class QMouseEvent;
class QPainter;

namespace qx::ui {

class PictureBox : public Control, public Canvas {
public:
    PictureBox(Form& form, QWidget* parent);

    // Canvas
    void scale(double left, double top, double right, double bottom) override;
    void clear() override;
    void setForeColor(Color c) override;
    Color foreColor() const override { return foreColor_; }
    void setFillColor(Color c) override { fillColor_ = c; }
    void setFillStyle(FillStyle s) override { fillStyle_ = s; }
    void setFontSize(double points) override { fontSize_ = points; }
    void pset(double x, double y) override;
    void pset(double x, double y, Color c) override;
    void line(double x1, double y1, double x2, double y2) override;
    void line(double x1, double y1, double x2, double y2, Color c) override;
    void box(double x1, double y1, double x2, double y2, Color c, bool filled) override;
    void circle(double x, double y, double radius) override;
    void circle(double x, double y, double radius, Color c) override;
    void print(const std::string& text) override;
    void setCurrentPosition(double x, double y) override;
    Color point(double x, double y) const override;

    // Back to the pixel scale (0, 0)-(width - 1, height - 1) with y down.
    void scalePixels();
    double scaleLeft() const { return left_; }
    double scaleTop() const { return top_; }
    double scaleRight() const { return right_; }
    double scaleBottom() const { return bottom_; }
    // The larger of one pixel's width and height in user units: how exactly
    // a click on the picture places its point.
    double userUnitsPerPixel() const;
    // Line from the current position; it becomes the current position.
    void lineTo(double x, double y);
    void lineTo(double x, double y, Color c);
    double currentX() const { return curX_; }
    double currentY() const { return curY_; }

    Color backColor() const { return backColor_; }
    void setBackColor(Color c);  // erases the drawings
    Color fillColor() const { return fillColor_; }
    FillStyle fillStyle() const { return fillStyle_; }
    double fontSize() const { return fontSize_; }
    void setDrawWidth(int pixels) { drawWidth_ = pixels < 1 ? 1 : pixels; }

    bool persistentDrawing() const { return persistent_; }
    void setPersistentDrawing(bool on);

    // Background picture, drawn unscaled at the top-left.
    void setPicture(const QImage& image);
    void loadPicture(const std::string& path);  // a BMP file; LimitError when unreadable
    void clearPicture();
    bool hasPicture() const { return !picture_.isNull(); }
    // The persistent image (what another picture takes as its background).
    const QImage& persistentImage() const { return image_; }
    // The picture as shown: the persistent image with the drawings over it.
    QImage shownImage() const;
    // Writes a BMP under exactly this name; LimitError when it cannot, and an
    // old file of that name stays as it was.
    void savePicture(const std::string& path) const;
    // Writes the persistent image alone (the background picture and what was
    // drawn while persistent drawing was on), whatever lies over it.
    void savePersistentImage(const std::string& path) const;

    // Width and height in pixels of one line of text as print writes it at
    // this font size (a caller keeps its labels apart with them).
    QSizeF printedSize(const std::string& text, double points) const;

    int pixelWidth() const { return image_.width(); }
    int pixelHeight() const { return image_.height(); }
    void setBorder(bool on);

    // Pixel of a user point (rounded), and user point of a pixel.
    QPoint toPixel(double x, double y) const;
    double userX(double px) const;
    double userY(double py) const;

    // Mouse events in user units: button (1 left, 2 right, 4 middle; for
    // MouseMove the buttons held), shift mask, x, y.  A double click runs
    // DblClick in place of a second MouseDown.
    std::function<void(int button, int shift, double x, double y)> onMouseDown;
    std::function<void(int button, int shift, double x, double y)> onMouseMove;
    std::function<void(int button, int shift, double x, double y)> onMouseUp;
    std::function<void()> onClick;
    std::function<void()> onDblClick;

    // While a Batch lives, drawings share one painter instead of opening
    // one each: a window that draws thousands of dots and labels at once
    // (the zone-axis map) holds one around the drawing.  The picture is the
    // same either way.
    class Batch {
    public:
        explicit Batch(PictureBox& picture);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        PictureBox& picture_;
    };

    // Used by the view.
    void paintOn(QPainter& p) const;
    void viewResized();
    void mouseEvent(int kind, QMouseEvent& e);
    int borderWidth() const { return border_ ? 2 : 0; }

protected:
    void resized() override { viewResized(); }

private:
    QImage& target();
    // The painter a drawing uses: the batch's shared one, or a new one.
    QPainter& painterOn(QImage& image, std::unique_ptr<QPainter>& own);
    void endBatchPainter();
    // The font print draws with on this image, made anew only when the
    // widget's font, the size or the image's resolution changes.
    const QFont& printFontOn(QImage& image);
    // A small circle drawn once on its own: its pixels around a centre at
    // (offset, offset), kept for the next circle of the same radius,
    // colours and width.
    struct CircleStamp {
        double radius;
        Color pen;
        bool filled;
        Color fill;
        int width;
        int offset;
        QImage pixels;
    };
    const CircleStamp& circleStamp(double radius, Color pen, bool filled, Color fill, int width);
    void resetImage();
    void changed();
    double pixelRadius(double radius) const;
    double xFactor() const;
    double yFactor() const;

    QImage image_;    // persistent image
    QImage overlay_;  // drawings made while persistent drawing is off
    QImage picture_;  // background picture
    Color backColor_ = kWhite;
    Color foreColor_ = kBlack;
    Color fillColor_ = kBlack;
    FillStyle fillStyle_ = FillStyle::Transparent;
    double fontSize_ = 8;
    int drawWidth_ = 1;
    bool persistent_ = false;
    bool everPersistent_ = false;
    bool customScale_ = false;
    bool border_ = true;
    bool afterDouble_ = false;
    double left_ = 0, top_ = 0, right_ = 1, bottom_ = 1;
    double curX_ = 0, curY_ = 0;
    int batches_ = 0;
    std::unique_ptr<QPainter> batchPainter_;
    QImage* batchTarget_ = nullptr;
    bool batchHasPrintFont_ = false;  // the batch painter holds printFont_
    QFont printBase_;                 // the widget's font printFont_ was made from
    QFont printFont_;
    double printSize_ = -1;
    int printDpiX_ = 0, printDpiY_ = 0;
    double printAscent_ = 0;
    int printLineHeight_ = 0;
    LabelGlyphs printGlyphs_;
    std::vector<CircleStamp> circleStamps_;
};

}  // namespace qx::ui
