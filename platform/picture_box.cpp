/*
 * A drawing control in user coordinates over two images sized to the room inside the border:
 * image_ holds the back colour, the loaded picture and persistent drawing, overlay_ holds
 * transparent drawing made while persistent drawing is off, and painting shows the overlay over
 * the image. scale picks the user values of the first and last pixels; drawing converts through
 * toPixel and mouse positions come back through userX and userY. Drawing takes its painter from
 * painterOn: one per call, or one shared while a Batch lives. PictureView hands its paint, resize
 * and mouse events to its PictureBox.
 */
#include "platform/picture_box.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QImageWriter>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string_view>

#include "crystal/file_replace.h"
#include "crystal/numbers.h"
#include "platform/colors.h"
#include "platform/key_codes.h"

namespace qx::ui {

namespace {
enum MouseKind { kDown, kMove, kUp, kDouble };

class PictureView : public QWidget {
public:
    explicit PictureView(QWidget* parent) : QWidget(parent) {
        // Mouse tracking sends moves with no button held, so MouseMove sees them; the opaque-paint
        // attribute skips erasing, as paintOn draws every pixel of the widget.
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    PictureBox* owner = nullptr;

protected:
    void paintEvent(QPaintEvent*) override {
        if (!owner) return;
        QPainter p(this);
        owner->paintOn(p);
    }
    void resizeEvent(QResizeEvent*) override {
        if (owner) owner->viewResized();
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (owner) owner->mouseEvent(kDown, *e);
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (owner) owner->mouseEvent(kMove, *e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (owner) owner->mouseEvent(kUp, *e);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        if (owner) owner->mouseEvent(kDouble, *e);
    }
};

int buttonCode(Qt::MouseButton b) {
    switch (b) {
        case Qt::LeftButton: return kLeftButton;
        case Qt::RightButton: return kRightButton;
        case Qt::MiddleButton: return kMiddleButton;
        default: return 0;
    }
}

int buttonsMask(Qt::MouseButtons b) {
    int m = 0;
    if (b & Qt::LeftButton) m |= kLeftButton;
    if (b & Qt::RightButton) m |= kRightButton;
    if (b & Qt::MiddleButton) m |= kMiddleButton;
    return m;
}

int shiftMask(Qt::KeyboardModifiers mods) {
    int m = 0;
    if (mods & Qt::ShiftModifier) m |= kShiftMask;
    if (mods & Qt::ControlModifier) m |= kCtrlMask;
    if (mods & Qt::AltModifier) m |= kAltMask;
    return m;
}

QImage blank(int w, int h, QImage::Format f, QColor fill) {
    // At least 1 x 1, so a widget smaller than its border still gets a valid image.
    QImage img(std::max(w, 1), std::max(h, 1), f);
    img.fill(fill);
    return img;
}
}  // namespace

PictureBox::PictureBox(Form& form, QWidget* parent) : Control(form, new PictureView(parent)) {
    static_cast<PictureView*>(widget())->owner = this;
    viewResized();
}

// ---- scale ----

void PictureBox::scale(double left, double top, double right, double bottom) {
    left_ = left;
    top_ = top;
    right_ = right;
    bottom_ = bottom;
    // customScale_ keeps this scale over later resizes, which otherwise reset it to pixels.
    customScale_ = true;
}

void PictureBox::scalePixels() {
    left_ = 0;
    top_ = 0;
    right_ = image_.width() - 1;
    bottom_ = image_.height() - 1;
    customScale_ = false;
}

// Pixels per user unit from the first to the last pixel: 101 pixels across a scale from 0 to 10
// give 10, so x 2.5 lands on pixel 25. A reversed axis gives a negative factor (top 10, bottom 0
// over 101 rows give -10); an empty range gives 0, putting every value on pixel 0.
double PictureBox::xFactor() const { return right_ == left_ ? 0.0 : (image_.width() - 1) / (right_ - left_); }
double PictureBox::yFactor() const { return bottom_ == top_ ? 0.0 : (image_.height() - 1) / (bottom_ - top_); }

QPoint PictureBox::toPixel(double x, double y) const {
    const double px = (x - left_) * xFactor();
    const double py = (y - top_) * yFactor();
    // Rounds halves up and bounds the result to a million pixels either way, so a value far off
    // the image still fits in an int.
    auto clampInt = [](double v) { return static_cast<int>(std::clamp(std::floor(v + 0.5), -1.0e6, 1.0e6)); };
    return {clampInt(px), clampInt(py)};
}

double PictureBox::userUnitsPerPixel() const {
    return std::max(std::fabs(right_ - left_) / std::max(1, pixelWidth() - 1),
                    std::fabs(top_ - bottom_) / std::max(1, pixelHeight() - 1));
}

// Inverse of toPixel without rounding; an image one pixel wide or high maps everything to left_ or
// top_.
double PictureBox::userX(double px) const {
    return image_.width() > 1 ? left_ + px * (right_ - left_) / (image_.width() - 1) : left_;
}
double PictureBox::userY(double py) const {
    return image_.height() > 1 ? top_ + py * (bottom_ - top_) / (image_.height() - 1) : top_;
}

double PictureBox::pixelRadius(double radius) const { return std::abs(radius * xFactor()); }

// ---- images ----

void PictureBox::viewResized() {
    // A resize that keeps the size changes nothing. Otherwise the old content is copied to the
    // top-left of the new images, cut off or padded with the back colour and transparency; the
    // first call, with no image yet, lays down the back colour and the picture.
    const int w = widget()->width() - 2 * borderWidth();
    const int h = widget()->height() - 2 * borderWidth();
    if (!image_.isNull() && image_.width() == std::max(w, 1) && image_.height() == std::max(h, 1)) return;
    const QImage oldImage = image_, oldOverlay = overlay_;
    image_ = blank(w, h, QImage::Format_RGB32, toQColor(backColor_));
    overlay_ = blank(w, h, QImage::Format_ARGB32_Premultiplied, Qt::transparent);
    if (!oldImage.isNull()) {
        QPainter(&image_).drawImage(0, 0, oldImage);
        QPainter(&overlay_).drawImage(0, 0, oldOverlay);
    } else {
        resetImage();
    }
    if (!customScale_) scalePixels();
}

void PictureBox::setBorder(bool on) {
    border_ = on;
    viewResized();
    changed();
}

void PictureBox::resetImage() {
    image_.fill(toQColor(backColor_));
    if (!picture_.isNull()) QPainter(&image_).drawImage(0, 0, picture_);
}

QImage& PictureBox::target() { return persistent_ ? image_ : overlay_; }

void PictureBox::changed() { widget()->update(); }

void PictureBox::clear() {
    // The batch painter is ended before the images are filled directly. Persistent mode loses its
    // drawing but keeps back colour and picture; otherwise only the overlay empties and image_
    // keeps what was drawn persistently. The position goes to user 0, 0.
    endBatchPainter();
    if (persistent_) resetImage();
    overlay_.fill(Qt::transparent);
    curX_ = 0;
    curY_ = 0;
    changed();
}

void PictureBox::setBackColor(Color c) {
    // Everything drawn is lost: image_ becomes the new colour with the picture over it, and the
    // overlay is emptied.
    endBatchPainter();
    backColor_ = c;
    resetImage();
    overlay_.fill(Qt::transparent);
    changed();
}

void PictureBox::setForeColor(Color c) { foreColor_ = c; }

void PictureBox::setPersistentDrawing(bool on) {
    endBatchPainter();
    persistent_ = on;
    // everPersistent_ never returns to false; savePicture uses it to choose what to save.
    if (on) everPersistent_ = true;
}

void PictureBox::setPicture(const QImage& image) {
    // Stored as RGB32 like image_, and drawn unscaled at the top-left.
    picture_ = image.convertToFormat(QImage::Format_RGB32);
    resetImage();
    overlay_.fill(Qt::transparent);
    changed();
}

void PictureBox::loadPicture(const std::string& path) {
    QImage img;
    if (!img.load(QString::fromStdString(path), "BMP") && !img.load(QString::fromStdString(path)))
        throw LimitError("The picture file " + path + " cannot be read.");
    setPicture(img);
}

void PictureBox::clearPicture() {
    picture_ = QImage();
    resetImage();
    overlay_.fill(Qt::transparent);
    changed();
}

QImage PictureBox::shownImage() const {
    QImage out = image_.copy();
    QPainter(&out).drawImage(0, 0, overlay_);
    return out;
}

namespace {
// The bitmap is made in memory and then stored the way every save stores a
// file, so a failed save keeps the old file whole.
void saveBitmap(const QImage& image, const std::string& path) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "BMP");
    if (!writer.write(image))
        throw LimitError("The picture cannot be saved as " + path + " (" + writer.errorString().toStdString() +
                         "). " + keptFileNote(std::filesystem::exists(path)));
    try {
        replaceFile(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    } catch (const LimitError& e) {
        throw LimitError(std::string("The picture cannot be saved. ") + e.what());
    }
}
}  // namespace

void PictureBox::savePicture(const std::string& path) const {
    // Once persistent drawing has been on, only image_ is saved and the overlay left out; before
    // that, the picture as shown.
    saveBitmap(everPersistent_ ? image_ : shownImage(), path);
}

void PictureBox::savePersistentImage(const std::string& path) const { saveBitmap(image_, path); }

void PictureBox::paintOn(QPainter& p) const {
    const int b = borderWidth();
    // A sunken frame: dark then shadow lines along the top and left, light along the bottom and
    // right.
    if (b) {
        const QRect r = widget()->rect();
        p.fillRect(r, widget()->palette().window());
        p.setPen(widget()->palette().dark().color());
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(widget()->palette().shadow().color());
        p.drawLine(r.left() + 1, r.top() + 1, r.right() - 1, r.top() + 1);
        p.drawLine(r.left() + 1, r.top() + 1, r.left() + 1, r.bottom() - 1);
        p.setPen(widget()->palette().light().color());
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
    }
    p.drawImage(b, b, image_);
    p.drawImage(b, b, overlay_);
}

// ---- drawing ----

PictureBox::Batch::Batch(PictureBox& picture) : picture_(picture) { ++picture_.batches_; }

PictureBox::Batch::~Batch() {
    // Batches nest: only the last to end closes the shared painter.
    if (--picture_.batches_ == 0) picture_.endBatchPainter();
}

void PictureBox::endBatchPainter() {
    batchPainter_.reset();
    batchTarget_ = nullptr;
    batchHasPrintFont_ = false;
}

QPainter& PictureBox::painterOn(QImage& image, std::unique_ptr<QPainter>& own) {
    // Outside a batch the new painter lives in the caller's own and ends when that goes out of
    // scope, at the end of the drawing call. In a batch the shared painter is reused while it
    // paints on this image; another image ends it and opens one there, which has no print font
    // yet.
    if (batches_ == 0) {
        own = std::make_unique<QPainter>(&image);
        return *own;
    }
    if (!batchPainter_ || batchTarget_ != &image) {
        endBatchPainter();
        batchPainter_ = std::make_unique<QPainter>(&image);
        batchTarget_ = &image;
        batchHasPrintFont_ = false;
    }
    return *batchPainter_;
}

namespace {
// A painter set up for one drawing: solid pen of the colour and width, no
// brush, no antialiasing.
struct Pen {
    QPainter& p;
    Pen(QPainter& painter, Color c, int width) : p(painter) {
        p.setRenderHint(QPainter::Antialiasing, false);
        QPen pen(toQColor(c));
        pen.setWidth(width);
        pen.setCapStyle(Qt::SquareCap);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
    }
};
}  // namespace

void PictureBox::pset(double x, double y) { pset(x, y, foreColor_); }

void PictureBox::pset(double x, double y, Color c) {
    const QPoint px = toPixel(x, y);
    QImage& t = target();
    // A one-pixel point is written straight into the image, dropped when off it; wider points go
    // through a painter with a pen of that width.
    if (drawWidth_ <= 1) {
        endBatchPainter();  // a pixel written past an open painter
        if (t.rect().contains(px)) t.setPixel(px, toQColor(c).rgb());
    } else {
        std::unique_ptr<QPainter> own;
        Pen(painterOn(t, own), c, drawWidth_).p.drawPoint(px);
    }
    curX_ = x;
    curY_ = y;
    changed();
}

void PictureBox::line(double x1, double y1, double x2, double y2) { line(x1, y1, x2, y2, foreColor_); }

void PictureBox::line(double x1, double y1, double x2, double y2, Color c) {
    std::unique_ptr<QPainter> own;
    Pen(painterOn(target(), own), c, drawWidth_).p.drawLine(toPixel(x1, y1), toPixel(x2, y2));
    curX_ = x2;
    curY_ = y2;
    changed();
}

void PictureBox::lineTo(double x, double y) { line(curX_, curY_, x, y, foreColor_); }
void PictureBox::lineTo(double x, double y, Color c) { line(curX_, curY_, x, y, c); }

void PictureBox::box(double x1, double y1, double x2, double y2, Color c, bool filled) {
    const QPoint a = toPixel(x1, y1), b = toPixel(x2, y2);
    const QRect r(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())), QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
    std::unique_ptr<QPainter> own;
    Pen pen(painterOn(target(), own), c, drawWidth_);
    // A filled box covers every pixel from corner to corner, whatever the pen width. The outline
    // is one pixel smaller because QRect spans both corner pixels: corners (2,2) and (5,5) make a
    // QRect 4 wide, and drawRect over 3 x 3 outlines pixels 2 to 5.
    if (filled)
        pen.p.fillRect(r, toQColor(c));
    else
        pen.p.drawRect(QRect(r.topLeft(), QSize(r.width() - 1, r.height() - 1)));
    curX_ = x2;
    curY_ = y2;
    changed();
}

void PictureBox::circle(double x, double y, double radius) { circle(x, y, radius, foreColor_); }

namespace {
// Circles up to this radius in pixels are stamped: a map draws tens of
// thousands of small dots, and an ellipse drawn in place costs a path each.
constexpr double kStampedRadius = 12;
constexpr std::size_t kCircleStamps = 16;
}  // namespace

// Finds a circle drawn with this exact radius, pen colour, fill and width, comparing the fill
// colour only for filled circles, or draws one. The cache holds at most 16 and is emptied whole
// when full, so the returned reference holds until the next call adds a stamp.
const PictureBox::CircleStamp& PictureBox::circleStamp(double radius, Color pen, bool filled, Color fill, int width) {
    for (const CircleStamp& s : circleStamps_)
        if (s.radius == radius && s.pen == pen && s.filled == filled && (!filled || s.fill == fill) && s.width == width)
            return s;
    if (circleStamps_.size() >= kCircleStamps) circleStamps_.clear();
    // The margin leaves room for the pen: radius 3.2 with width 1 gives offset 7, a 15 x 15 image
    // with its centre on pixel (7, 7).
    const int offset = static_cast<int>(std::ceil(radius)) + width + 2;
    QImage pixels(2 * offset + 1, 2 * offset + 1, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(Qt::transparent);
    {
        QPainter p(&pixels);
        Pen drawn(p, pen, width);
        if (filled) p.setBrush(toQColor(fill));
        p.drawEllipse(QPointF(offset, offset), radius, radius);
    }
    circleStamps_.push_back({radius, pen, filled, fill, width, offset, std::move(pixels)});
    return circleStamps_.back();
}

void PictureBox::circle(double x, double y, double radius, Color c) {
    const QPoint centre = toPixel(x, y);
    const double r = pixelRadius(radius);
    std::unique_ptr<QPainter> own;
    QPainter& painter = painterOn(target(), own);
    // Under half a pixel a point is drawn, up to 12 pixels a stamp, beyond that an ellipse in
    // place.
    if (r >= 0.5 && r <= kStampedRadius) {
        // The centre is a whole pixel, so the stamp moved there has the
        // pixels of the same ellipse drawn in place.
        const CircleStamp& s = circleStamp(r, c, fillStyle_ == FillStyle::Solid, fillColor_, drawWidth_);
        painter.drawImage(centre.x() - s.offset, centre.y() - s.offset, s.pixels);
    } else {
        Pen pen(painter, c, drawWidth_);
        if (fillStyle_ == FillStyle::Solid) pen.p.setBrush(toQColor(fillColor_));
        if (r < 0.5)
            pen.p.drawPoint(centre);
        else
            pen.p.drawEllipse(QPointF(centre), r, r);
    }
    curX_ = x;
    curY_ = y;
    changed();
}

void PictureBox::setCurrentPosition(double x, double y) {
    curX_ = x;
    curY_ = y;
}

const QFont& PictureBox::printFontOn(QImage& image) {
    // Rebuilds the font, its ascent, line height and label glyphs only when the size, the image's
    // resolution or the widget font changes; a size of 0 or less prints at 1 point. A rebuild
    // marks the batch painter as lacking the font, since it may hold the old one.
    const double size = fontSize_ > 0 ? fontSize_ : 1;
    const QFont& base = widget()->font();
    if (size != printSize_ || image.logicalDpiX() != printDpiX_ || image.logicalDpiY() != printDpiY_ ||
        base != printBase_) {
        printBase_ = base;
        printSize_ = size;
        printDpiX_ = image.logicalDpiX();
        printDpiY_ = image.logicalDpiY();
        printFont_ = base;
        printFont_.setPointSizeF(size);
        printFont_.setStyleStrategy(QFont::NoAntialias);
        printAscent_ = QFontMetricsF(printFont_, &image).ascent();
        printLineHeight_ = QFontMetrics(printFont_, &image).height();
        printGlyphs_ = LabelGlyphs(printFont_, &image);
        batchHasPrintFont_ = false;
    }
    return printFont_;
}

// Measures with print's font setup but without its cache: advance width and line height, at 1
// point when points is 0 or less.
QSizeF PictureBox::printedSize(const std::string& text, double points) const {
    QFont font = widget()->font();
    font.setPointSizeF(points > 0 ? points : 1);
    font.setStyleStrategy(QFont::NoAntialias);
    const QFontMetricsF m(font, &image_);
    return {m.horizontalAdvance(QString::fromStdString(text)), static_cast<double>(QFontMetrics(font, &image_).height())};
}

namespace {
// Plain printable ASCII: a single line the primary font draws by itself.
bool plainLine(const std::string& text) {
    // Bytes outside 0x20 to 0x7e fail whether char is signed or not, so UTF-8 text and line breaks
    // take the laid-out path in print.
    for (const char ch : text)
        if (ch < 0x20 || ch > 0x7e) return false;
    return true;
}
}  // namespace

void PictureBox::print(const std::string& text) {
    QImage& image = target();
    const QFont& font = printFontOn(image);
    std::unique_ptr<QPainter> own;
    QPainter& p = painterOn(image, own);
    // A painter made for this call always gets the font; the batch painter gets it once, and
    // batchHasPrintFont_ is set only for it.
    if (own || !batchHasPrintFont_) {
        p.setFont(font);
        batchHasPrintFont_ = !own;
    }
    p.setPen(toQColor(foreColor_));
    // The current position is the top-left of the first line.
    const QPoint at = toPixel(curX_, curY_);
    if (plainLine(text)) {
        // One line drawn at its baseline: the pixels of the laid-out text
        // below, without a text layout per call (a map prints thousands of
        // labels), and for numeric labels without shaping them either.
        if (!printGlyphs_.draw(p, image, at, toQColor(foreColor_).rgb(), text))
            p.drawText(QPointF(at.x(), at.y() + printAscent_), QString::fromStdString(text));
    } else {
        // Other text is laid out from the position with its line breaks and nothing clipped.
        p.drawText(QRect(at, QSize(4096, 4096)), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                   QString::fromStdString(text));
    }
    // The next print starts on the next line at the left edge.
    curY_ = userY(at.y() + printLineHeight_);
    curX_ = left_;
    changed();
}

// Reads the colour at a user point, -1 off the image. Outside persistent mode a fully opaque
// overlay pixel is what shows; a transparent or partly transparent one gives the image's pixel
// beneath.
Color PictureBox::point(double x, double y) const {
    const QPoint px = toPixel(x, y);
    if (!image_.rect().contains(px)) return -1;
    if (!persistent_) {
        const QRgb o = overlay_.pixel(px);
        if (qAlpha(o) == 255) return fromRgb32(o);
    }
    return fromRgb32(image_.pixel(px));
}

// ---- mouse ----

void PictureBox::mouseEvent(int kind, QMouseEvent& e) {
    // Positions are floored to whole pixels, taken from the image's corner inside the border and
    // turned into user units. Down and Up report the button that changed, Move the buttons held.
    const QPointF pos = e.position();
    const double x = userX(std::floor(pos.x()) - borderWidth());
    const double y = userY(std::floor(pos.y()) - borderWidth());
    const int shift = shiftMask(e.modifiers());
    switch (kind) {
        case kDown:
            if (onMouseDown) fire([&] { onMouseDown(buttonCode(e.button()), shift, x, y); });
            break;
        case kMove:
            if (onMouseMove) fire([&] { onMouseMove(buttonsMask(e.buttons()), shift, x, y); });
            break;
        case kUp:
            if (onMouseUp) fire([&] { onMouseUp(buttonCode(e.button()), shift, x, y); });
            // The release that ends a double click is no Click of its own.
            if (!afterDouble_ && onClick && widget()->rect().contains(pos.toPoint())) fire(onClick);
            // A double click comes as press, release, double click, release: the first release
            // runs Click, the second runs none and clears the mark. Click also needs the release
            // inside the widget.
            afterDouble_ = false;
            break;
        case kDouble:
            afterDouble_ = true;
            fire(onDblClick);
            break;
        default: break;
    }
}

}  // namespace qx::ui
