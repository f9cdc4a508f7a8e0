// A picture drawn inside a Batch (one painter shared by many drawings) is
// the picture drawn without one, whatever the mix of drawings, colours,
// fill styles, texts, single pixels and clears in between.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "tests/platform/sample_form.h"

namespace qx::test {
namespace {

// A map-like drawing: frame, filled dots with labels, outlined dots, lines,
// single pixels, a clear half way and persistent drawing switched on.
void draw(PictureBox& p) {
    p.scale(-1.3, 1.3, 1.3, -1.3);
    p.setFontSize(8);
    p.setFillStyle(FillStyle::Transparent);
    p.circle(0, 0, 1, rgb(0, 0, 255));
    for (int a = 0; a < 360; a += 30) p.line(0, 0, std::cos(a * 0.01745), std::sin(a * 0.01745), rgb(127, 127, 255));
    p.setFillStyle(FillStyle::Solid);
    for (int i = 0; i < 60; ++i) {
        const double x = std::cos(i * 0.7) * i / 60.0, y = std::sin(i * 0.7) * i / 60.0;
        p.circle(x, y, 0.013, i % 3 ? kBlack : rgb(0, 255, 255));
        p.setCurrentPosition(x, y);
        p.setForeColor(i % 2 ? kBlack : rgb(255, 0, 0));
        p.print(" " + std::to_string(i) + " -1  0 ");
        if (i % 7 == 0) p.pset(x, -y, rgb(0, 200, 0));
        if (i == 30) p.clear();
    }
    p.setFillStyle(FillStyle::Transparent);
    p.box(-0.5, -0.5, 0.5, 0.5, rgb(200, 0, 200), false);
    p.box(0.6, 0.6, 0.9, 0.9, rgb(0, 120, 0), true);
    p.setPersistentDrawing(true);
    p.line(-1, 1, 1, -1, rgb(10, 20, 30));
    p.circle(0.2, 0.2, 0.3, rgb(50, 60, 70));
}

TEST(PictureBatch, DrawsThePictureItDrawsWithout) {
    ScriptedDialogs dialogs;
    TwoPictures form{dialogs};
    form.show();
    draw(*form.Picture1);
    {
        const PictureBox::Batch batch(*form.Picture2);
        const PictureBox::Batch nested(*form.Picture2);
        draw(*form.Picture2);
    }
    EXPECT_EQ(form.Picture1->shownImage(), form.Picture2->shownImage());
    EXPECT_EQ(form.Picture1->persistentImage(), form.Picture2->persistentImage());
    // Drawing goes on as before once the batch has ended.
    form.Picture1->line(-1, -1, 1, 1, rgb(1, 2, 3));
    form.Picture2->line(-1, -1, 1, 1, rgb(1, 2, 3));
    EXPECT_EQ(form.Picture1->shownImage(), form.Picture2->shownImage());
}

}  // namespace
}  // namespace qx::test
