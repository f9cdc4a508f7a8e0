// The analysis window's picture: marking the bands, the line mode, and the
// pattern image with its correction file (load, save, clear, CORRECTOR and
// the choice of the correction file).

#include "analysis/correction_file.h"
#include "analysis/line_table.h"
#include "app/PATTERN3.h"
#include "app/hourglass.h"
#include "app/workbench.h"
#include "crystal/doc_paths.h"
#include "crystal/number_text.h"
#include "platform/pattern_image.h"
#include "platform/picture_pixels.h"

namespace qx {

void PATTERN3::Check2_Click() {  // "Consider band width (6 lines required)"
    const bool six = Check2->value() == 1;
    Text17->setVisible(six);
    Label16->setVisible(six);
    setLineMode(lines, six, *Picture1);
}

void PATTERN3::Picture1_MouseDown(int, int, double x, double y) {
    if (CenterMode == 1) {
        const CentreClick r = centreClick(x, y, wb.camera.AcqAngle);
        wb.camera.XShiftDeg = r.XShiftDeg;
        wb.camera.YShiftDeg = r.YShiftDeg;
        Text14->setText(r.xShiftText);
        Text15->setText(r.yShiftText);
        Picture1->clear();
        drawCross(*Picture1, x, y);
        return;
    }
    if (SiMode == 1) {
        markPole(poles, poleChoice(), x, y);
        drawPoles(poles, *Picture1);
        return;
    }
    markMouseDown(lines, x, y, *Picture1);
}

void PATTERN3::Picture1_MouseMove(int, int, double x, double y) { markMouseMove(lines, x, y, *Picture1); }

void PATTERN3::Picture1_MouseUp(int, int, double, double) { markMouseUp(lines); }

void PATTERN3::Command2_Click() { clearLines(lines, *Picture1); }    // "Clear"
void PATTERN3::Command3_Click() { redrawLines(lines, *Picture1); }   // "Redraw"
void PATTERN3::Command6_Click() { drawGrid(*Picture1); }             // "Grid"

void PATTERN3::Command4_Click() {  // "CORRECTOR"
    // The whole file is read and checked before a pixel changes.
    const CorrectionShifts shifts = readCorrectionFile(wb.path(CorrFile));
    ui::PictureBox& p = *Picture1;
    ProgressBar2->setMin(0);
    ProgressBar2->setMax(511);
    const Hourglass busy(*this);
    p.setPersistentDrawing(true);
    struct PersistentOff {
        ui::PictureBox& p;
        ~PersistentOff() { p.setPersistentDrawing(false); }
    } off{p};
    p.scale(0, 511, 511, 0);
    const PixelGrid before = picturePixels(p);
    PixelGrid after = before;
    applyCorrection(after, shifts);
    writePicturePixels(p, before, after, [this](int row) {
        if (row % 8 == 7) ProgressBar2->setValue(row);
    });
}

void PATTERN3::ImageLoad_Click() {  // "LOAD"
    CommonDialog1->filter = "bmp|*.bmp|";
    CommonDialog1->showOpen();
    const std::string chosen = CommonDialog1->fileName;
    if (chosen.empty()) return;
    // Read first: a file that is no pattern image leaves the picture as it was.
    const QImage image = ui::readPatternImage(wb.path(chosen));
    ImageFile = chosen;
    Picture1->setPicture(image);
    Picture1->setPersistentDrawing(false);
    Command2_Click();
    setCaption(CommonDialog1->fileTitle());
    List1->clear();
    ProgressBar2->setValue(0);
}

void PATTERN3::ImageSAve_Click() {  // "SAVE"
    // The image is proposed under its own name, never as the correction
    // file that the shared dialog may have been showing last.
    CommonDialog1->fileName = ImageFile.empty() ? std::string() : wb.path(ImageFile);
    CommonDialog1->showSave();
    const std::string chosen = CommonDialog1->fileName;
    if (chosen.empty()) return;
    // The image with its correction; the marks over it are not part of it.
    Picture1->savePersistentImage(wb.path(chosen));
    ImageFile = chosen;
}

void PATTERN3::Imageclear_Click() {  // "CLEAR"
    ImageFile.clear();
    Picture1->clearPicture();
    setCaption("");
}

void PATTERN3::CorrectFile_Click() {  // "Correct File"
    // The correction folder and the correction file in use are proposed,
    // never the image just read, which is no correction file.
    CommonDialog1->initDir = wb.path("C:\\My Documents\\Quolix");
    CommonDialog1->fileName = wb.path(CorrFile);
    CommonDialog1->filter = "";
    CommonDialog1->showOpen();
    const std::string chosen = CommonDialog1->fileName;
    if (chosen.empty()) return;
    if (sameFile(wb.path(chosen), wb.path(ImageFile)))
        throw LimitError(chosen + " is the pattern image, not a correction file. The correction file stays " +
                         CorrFile + ".");
    CorrFile = chosen;
}

}  // namespace qx
