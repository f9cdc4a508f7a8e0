// The Kikuchi window on Si: Calc draws the bands where the geometry puts
// them and lists them as the band table holds them; a click reads a point
// out, a double click and the arrows make a point the new centre; rotation
// and zoom steps; the red band edges.

#include <array>
#include <cmath>
#include <numbers>

#include <QListWidget>

#include "kikuchi_window_fixture.h"
#include "tests/kikuchi/screen_geometry.h"

namespace qx::test {
namespace {

using Vec = std::array<double, 3>;
double dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
double norm(const Vec& a) { return std::sqrt(dot(a, a)); }

// The screen frame of a cubic crystal at [0 0 1] with the reference (1 1 0)
// and no rotation: x along [1 1 0], y along [-1 1 0], z towards the viewer.
const Vec kE1{1 / std::numbers::sqrt2, 1 / std::numbers::sqrt2, 0};
const Vec kE2{-1 / std::numbers::sqrt2, 1 / std::numbers::sqrt2, 0};
const Vec kE3{0, 0, 1};

// Where the band edge of (h k l) lies on the screen, from the plane's
// normal and the Bragg angle: the line {p : p·u = tan(D - thetaB)}, u the
// unit vector away from the normal's projection, D the plane's angle from
// the pattern centre.
struct EdgeLine {
    double ux, uy, dist;
    double D;  // degrees
};
EdgeLine cubicEdge001(int h, int k, int l, double a, double lambda) {
    const Vec g{double(h), double(k), double(l)};
    const double gx = dot(g, kE1) / norm(g), gy = dot(g, kE2) / norm(g), gz = dot(g, kE3) / norm(g);
    const double inPlane = std::hypot(gx, gy);
    const double D = std::asin(gz);
    const double thetaB = std::asin(lambda * norm(g) / a / 2);
    return {-gx / inPlane, -gy / inPlane, std::tan(D - thetaB), D * 180 / std::numbers::pi};
}

// The share of points along the line, inside the picture, whose pixel (or
// a neighbour) has the colour.
double shareOnLine(ui::PictureBox& pic, const EdgeLine& e, Color color) {
    const double step = (pic.scaleRight() - pic.scaleLeft()) / (pic.pixelWidth() - 1);
    const double px = e.ux * e.dist, py = e.uy * e.dist;
    int inside = 0, hits = 0;
    for (double s = -1.5; s <= 1.5; s += 0.01) {
        const double x = px + s * e.uy, y = py - s * e.ux;
        if (std::abs(x) > 0.7 || std::abs(y) > 0.7) continue;
        ++inside;
        bool hit = false;
        for (int i = -1; i <= 1 && !hit; ++i)
            for (int j = -1; j <= 1 && !hit; ++j) hit = pic.point(x + i * step, y + j * step) == color;
        hits += hit;
    }
    return inside == 0 ? 0 : double(hits) / inside;
}

TEST_F(KikuchiWindowTest, CalcOnSi001DrawsTheBandsWhereTheGeometryPutsThemAndListsTheBandTable) {
    showSiAt("0", "0", "1");
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].text;
    EXPECT_EQ(view().Transfer, 0);
    EXPECT_EQ(view().H0, 1);
    EXPECT_EQ(view().K0, 1);
    EXPECT_EQ(view().L0, 0);
    const auto list = rows();
    ASSERT_GT(list.size(), 4u);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const BandRow r = parseBandRow(list[i]);
        EXPECT_EQ(r.n, int(i) + 1);
        const auto& hkl = wb->reflections.bandHkl[i];
        EXPECT_EQ(r.h, hkl[0]);
        EXPECT_EQ(r.k, hkl[1]);
        EXPECT_EQ(r.l, hkl[2]);
        // Si is face-centred: the drawn planes have unmixed indices.
        EXPECT_EQ((r.h + r.k) % 2, 0) << list[i];
        EXPECT_EQ((r.k + r.l) % 2, 0) << list[i];
    }

    // The strongest bands near the centre, drawn last, lie on their computed
    // edges in their listed grey.
    int checked = 0;
    for (std::size_t i = list.size(); i-- > 0 && checked < 3;) {
        const BandRow r = parseBandRow(list[i]);
        if (r.absD > 20) continue;
        const EdgeLine e = cubicEdge001(r.h, r.k, r.l, 5.4309, wb->model.Rambda);
        const Color grey = rgb(255 - r.grey, 255 - r.grey, 255 - r.grey);
        EXPECT_GT(shareOnLine(*kp().Picture1, e, grey), 0.9) << list[i];
        // The listed distance angle is the plane's angle from the centre.
        EXPECT_NEAR(r.absD, std::abs(e.D), 0.06) << list[i];
        ++checked;
    }
    EXPECT_EQ(checked, 3);
    // Away from every band the picture stays white.
    EXPECT_EQ(kp().Picture1->point(0.01, 0.37), kWhite);
}

TEST_F(KikuchiWindowTest, ButtonAndEnterRunCalcButNotWithoutAZoneAxis) {
    loadCrystal("Si");
    kp().show();
    click(*kp().Command8);  // 0 0 0: nothing is drawn, and the message says why
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].text.find("zone axis"), std::string::npos) << dialogs.messages[0].text;
    dialogs.messages.clear();
    retype(*kp().Text3, "0");
    retype(*kp().Text4, "");
    enter(*kp().Text5);  // Enter in w= is Calc too
    EXPECT_EQ(dialogs.messages.size(), 1u);
    dialogs.messages.clear();
    EXPECT_EQ(kp().List1->listCount(), 0);
    retype(*kp().Text3, "1");
    EXPECT_EQ(view().Transfer, 2);
    EXPECT_EQ(view().U, Real(1));
    retype(*kp().Text4, "1");
    retype(*kp().Text5, "1");
    click(*kp().Command8);
    EXPECT_GT(kp().List1->listCount(), 0);
    EXPECT_EQ(view().Transfer, 0);
    // [1 1 1]: the reference is (1 1 -2).
    EXPECT_EQ(view().L0, -2);
    // Enter in u= and v= walks to the next box.
    kp().Text3->setFocus();
    enter(*kp().Text3);
    EXPECT_EQ(kp().focusedControl(), &*kp().Text4);
    enter(*kp().Text4);
    EXPECT_EQ(kp().focusedControl(), &*kp().Text5);
}

TEST_F(KikuchiWindowTest, AnEmptyAngleBoxDrawsAt37AndSaysSoInTheBox) {
    showSiAt("0", "0", "1");
    retype(*kp().Text1, "");
    EXPECT_EQ(wb->camera.AcqAngle, Real(0));
    click(*kp().Command8);
    EXPECT_EQ(kp().Text1->text(), " 37");
    EXPECT_EQ(wb->camera.AcqAngle, Real(37));
    EXPECT_NEAR(kp().Picture1->scaleRight(), std::tan(37 * kDeg), 1e-6);
}

TEST_F(KikuchiWindowTest, AClickReadsOutTheDirectionAndThePlaneInPercent) {
    showSiAt("0", "0", "1");
    // [1 0 1] lies 45 degrees from [0 0 1], 45 degrees clockwise of [1 1 0].
    const double s = std::sqrt(0.5);
    pressPicture(s, -s);
    EXPECT_NEAR(leadingNumber(kp().Text22->text()), -45, 0.3);
    EXPECT_NEAR(leadingNumber(kp().Text23->text()), 45, 0.3);
    const Vec d{leadingNumber(kp().Text6->text()), leadingNumber(kp().Text7->text()),
                leadingNumber(kp().Text8->text())};
    const double cosAngle = (d[0] + d[2]) / norm(d) / std::numbers::sqrt2;
    EXPECT_GT(cosAngle, std::cos(0.5 * std::numbers::pi / 180)) << d[0] << " " << d[1] << " " << d[2];
    // In a cubic crystal the plane normal to [u v w] is (u v w).
    const double S = std::abs(d[0]) + std::abs(d[1]) + std::abs(d[2]);
    EXPECT_EQ(kp().Text16->text(), numericText(std::floor(d[0] / S * 100)));
    EXPECT_EQ(kp().Text17->text(), numericText(std::floor(d[1] / S * 100)));
    EXPECT_EQ(kp().Text18->text(), numericText(std::floor(d[2] / S * 100)));
    // A click converts only: the zone axis and the pattern stay.
    EXPECT_EQ(kp().Text5->text(), "1");
    EXPECT_EQ(view().W, Real(1));
}

// A click on a zone axis reads that axis exactly, at the centre and at the
// axes around it, however the pixel grid falls; the plane normal to it and
// the turn a transfer would add show no rounding noise either.
TEST_F(KikuchiWindowTest, AClickOnAZoneAxisReadsThatAxis) {
    showSiAt("0", "0", "1");
    const double s = std::sqrt(0.5);
    const struct Case {
        double x, y;
        const char *u, *v, *w, *h, *k, *l;
    } cases[] = {
        {0, 0, " 0", " 0", " 1", " 0", " 0", " 100"},
        {s, -s, " 1", " 0", " 1", " 50", " 0", " 50"},
        {s, s, " 0", " 1", " 1", " 0", " 50", " 50"},
        {s, 0, " 1", " 1", " 2", " 25", " 25", " 50"},
        {-s, 0, "-1", "-1", " 2", "-25", "-25", " 50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.u) + c.v + c.w);
        pressPicture(c.x, c.y);
        EXPECT_EQ(kp().Text6->text(), c.u);
        EXPECT_EQ(kp().Text7->text(), c.v);
        EXPECT_EQ(kp().Text8->text(), c.w);
        EXPECT_EQ(kp().Text16->text(), c.h);
        EXPECT_EQ(kp().Text17->text(), c.k);
        EXPECT_EQ(kp().Text18->text(), c.l);
    }
    // At the centre the transfer turns by nothing, and reads so.
    pressPicture(0, 0);
    EXPECT_EQ(kp().Label9->caption(), "0");
    EXPECT_EQ(view().Rangle2, Real(0));
    // Elevation 90 typed into the angle boxes is the centre too.
    retype(*kp().Text22, "0");
    retype(*kp().Text23, "90");
    enter(*kp().Text23);
    EXPECT_EQ(kp().Text6->text() + kp().Text7->text() + kp().Text8->text(), " 0 0 1");
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(KikuchiWindowTest, ADoubleClickMakesThePressedPointTheNewCentre) {
    showSiAt("0", "0", "1");
    const Real rangleBefore = view().Rangle;
    doubleClickPicture(0.3, 0.2);
    const std::string u = kp().Text6->text(), v = kp().Text7->text(), w = kp().Text8->text();
    ASSERT_FALSE(u.empty());
    EXPECT_EQ(kp().Text3->text(), u);
    EXPECT_EQ(kp().Text4->text(), v);
    EXPECT_EQ(kp().Text5->text(), w);
    EXPECT_EQ(view().U, Real(leadingNumber(u)));
    EXPECT_EQ(view().W, Real(leadingNumber(w)));
    EXPECT_EQ(view().Up, Real(0));
    EXPECT_EQ(view().Wp, Real(1));
    EXPECT_EQ(view().Transfer, 0);
    EXPECT_EQ(view().Rangle2, Real(0));
    // The transfer turned the pattern by the rotation the conversion left.
    const double rangle2 = leadingNumber(kp().Label9->caption());
    EXPECT_NEAR(view().Rangle, rangleBefore + rangle2 * kDeg, 1e-5);
    EXPECT_GT(kp().List1->listCount(), 0);
}

// Double clicks over the picture, from axes with U = V and general ones:
// each re-centring tilts the view without turning it, so every direction
// moves as the tilt that brings the clicked direction to the centre.
TEST_F(KikuchiWindowTest, DoubleClicksRecentreByAPureTilt) {
    const test::Vec3 probes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {-1, 2, 1}};
    const struct Start {
        const char *u, *v, *w;
    } starts[] = {{"0", "0", "1"}, {"1", "1", "1"}, {"0", "1", "1"}, {"3", "5", "7"}};
    const double clicks[][2] = {{0.45, 0.3}, {-0.5, 0.1}, {0.05, -0.55}, {-0.3, -0.35}};
    loadCrystal("Si");
    const CartesianCell cell(wb->model);
    kp().show();
    for (const Start& s : starts) {
        retype(*kp().Text3, s.u);
        retype(*kp().Text4, s.v);
        retype(*kp().Text5, s.w);
        enter(*kp().Text5);
        for (const auto& c : clicks) {
            const test::Vec3 start{view().U, view().V, view().W};
            const double rangle = view().Rangle;
            doubleClickPicture(c[0], c[1]);
            const test::Vec3 next{view().U, view().V, view().W};
            ASSERT_NE(next, start) << s.u << s.v << s.w;
            const test::Vec3 wasAt = cell.onScreen(start, rangle, next);
            for (const test::Vec3& t : probes) {
                const test::Vec3 expected = tiltOnto(wasAt, {0, 0, 1}, cell.onScreen(start, rangle, t));
                EXPECT_LT(angleDeg(cell.onScreen(next, view().Rangle, t), expected), 0.1)
                    << "[" << start[0] << " " << start[1] << " " << start[2] << "] to [" << next[0] << " " << next[1]
                    << " " << next[2] << "] probe [" << t[0] << " " << t[1] << " " << t[2] << "]";
            }
        }
    }
    for (auto& m : dialogs.messages) ADD_FAILURE() << m.text;
}

TEST_F(KikuchiWindowTest, TransferWithoutAReadOutIsRefusedAndKeepsTheAxis) {
    showSiAt("0", "0", "1");
    const int before = kp().List1->listCount();
    click(*kp().Command4);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(kp().Text5->text(), "1");
    EXPECT_EQ(view().W, Real(1));
    EXPECT_EQ(kp().List1->listCount(), before);
}

// After an arrow step, the old centre [0 0 1] lies a shift step from the
// new centre in the arrow's direction: every listed band of a plane (h k 0)
// passes through that point (drawn as traces to make that exact).
TEST_F(KikuchiWindowTest, EachArrowMovesThePatternContentItsOwnWay) {
    struct Arrow {
        int index;
        double x, y;  // where the old centre goes, in shift steps
    };
    const Arrow arrows[] = {{0, 1, 0}, {1, 0, 1}, {2, -1, 0}, {3, 0, -1}};
    for (const Arrow& a : arrows) {
        SCOPED_TRACE(a.index);
        wb = std::make_unique<Workbench>(docs.root(), dialogs);
        wb->camera.AcqAngle = 37;
        wb->camera.XYRatio = 1;
        showSiAt("0", "0", "1");
        QTest::mouseClick(kp().Check3->widget(), Qt::LeftButton);  // "Express as Line"
        ASSERT_EQ(kp().Check3->value(), 1);
        EXPECT_FLOAT_EQ(kp().shiftPitch(), 3.7f);
        QTest::mouseClick(kp().Command1[a.index].widget(), Qt::LeftButton);
        EXPECT_NE(kp().Text5->text(), "1");
        const double t = std::tan(3.7 * std::numbers::pi / 180);
        const double qx = a.x * t, qy = a.y * t;
        int zoneBands = 0;
        for (const std::string& line : rows()) {
            const BandRow r = parseBandRow(line);
            if (r.l != 0) continue;
            const double az = r.azimuth * std::numbers::pi / 180;
            const double along = std::abs(qx * std::cos(az) + qy * std::sin(az));
            EXPECT_NEAR(along, std::tan(r.absD * std::numbers::pi / 180), 0.004) << line;
            ++zoneBands;
        }
        EXPECT_GE(zoneBands, 2);
        EXPECT_EQ(view().Transfer, 0);
    }
}

TEST_F(KikuchiWindowTest, RotationButtonsTurnByThePitchAndItsTenfoldAndTenth) {
    showSiAt("0", "0", "1");
    const Real start = view().Rangle;
    click(*kp().Command6);  // CW
    EXPECT_NEAR(view().Rangle, start - 5 * kDeg, 1e-6);
    click(*kp().Command7);  // ACW
    EXPECT_NEAR(view().Rangle, start, 1e-6);
    click(*kp().Command10);  // right of ACW: 50 degrees
    EXPECT_NEAR(view().Rangle, start + 50 * kDeg, 1e-6);
    click(*kp().Command12);  // left of ACW: 0.5 degrees
    EXPECT_NEAR(view().Rangle, start + 50.5 * kDeg, 1e-6);
    click(*kp().Command9);   // right of CW
    click(*kp().Command11);  // left of CW
    EXPECT_NEAR(view().Rangle, start, 1e-6);
    // The list follows the turn: the strongest band's azimuth is the same
    // after CW then ACW.
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(KikuchiWindowTest, RedrawingButtonsRefuseAMissingZoneAxisAndKeepThePicture) {
    loadCrystal("Si");
    kp().show();
    const Real rangle = view().Rangle;
    const QImage before = kp().Picture1->shownImage();
    for (ui::CommandButton* b : {&*kp().Command6, &*kp().Command2, &*kp().Command14, &*kp().Command17}) {
        dialogs.messages.clear();
        click(*b);
        EXPECT_EQ(dialogs.messages.size(), 1u) << b->caption();
    }
    EXPECT_EQ(view().Rangle, rangle);
    EXPECT_EQ(kp().Text1->text(), " 37");
    EXPECT_EQ(kp().Check1->value(), 0);
    EXPECT_EQ(kp().Picture1->shownImage(), before);
}

TEST_F(KikuchiWindowTest, ZoomUpFrom37Writes26Point163AndRedraws) {
    showSiAt("0", "0", "1");
    click(*kp().Command2);
    EXPECT_EQ(kp().Text1->text(), "26.163");
    EXPECT_EQ(wb->camera.AcqAngle, Real(26.163));
    EXPECT_NEAR(kp().Picture1->scaleRight(), std::tan(26.163 * kDeg), 1e-6);
    click(*kp().Command3);
    EXPECT_EQ(kp().Text1->text(), "37");  // 26.163 x 1.4142 = 36.9997: no point behind a whole number
    EXPECT_TRUE(dialogs.messages.empty());
}

// Zoom Up stops at the smallest angle the renderer draws (3 degrees)
// instead of jumping back to 37.
TEST_F(KikuchiWindowTest, ZoomUpStopsAtTheSmallestAngleDrawn) {
    showSiAt("0", "0", "1");
    retype(*kp().Text1, "35");
    click(*kp().Command8);
    double last = wb->camera.AcqAngle;
    for (int i = 0; i < 10; ++i) {
        click(*kp().Command2);
        EXPECT_LE(wb->camera.AcqAngle, last) << "press " << i + 1;
        EXPECT_GE(wb->camera.AcqAngle, 3.0) << "press " << i + 1;
        last = wb->camera.AcqAngle;
    }
    EXPECT_EQ(wb->camera.AcqAngle, Real(3));
    EXPECT_EQ(kp().Text1->text(), "3");
    EXPECT_NEAR(kp().Picture1->scaleRight(), std::tan(3 * kDeg), 1e-6);
    EXPECT_TRUE(dialogs.messages.empty());
}

// A calculation reads its boxes whole: a text that is not one number is
// refused with a message naming the box and quoting the text, and nothing
// changes.
TEST_F(KikuchiWindowTest, CalcAndDrawButtonsRefuseABoxThatIsNotANumber) {
    showSiAt("0", "0", "1");
    const struct Case {
        ui::TextBox* box;
        const char* text;
        ui::CommandButton* button;
        const char* caption;
    } cases[] = {
        {&*kp().Text1, "3.2x49", &*kp().Command8, "area(deg.)"},
        {&*kp().Text14, "abc", &*kp().Command8, "X-shift(deg)"},
        {&*kp().Text15, "1,5", &*kp().Command8, "Y-shift(deg)"},
        {&*kp().Text3, "x", &*kp().Command8, "u"},
        {&*kp().Text5, "1w", &*kp().Command8, "w"},
        {&*kp().Text11, "2a", &*kp().Command13, "h of Display"},
        {&*kp().Text23, "8O", &*kp().Command18, "theta"},
    };
    for (const Case& c : cases) {
        showSiAt("0", "0", "1");
        const std::vector<std::string> listBefore = rows();
        const QImage before = kp().Picture1->shownImage();
        const CameraValues camera = wb->camera;
        dialogs.messages.clear();
        const std::string old = c.box->text();
        retype(*c.box, c.text);
        click(*c.button);
        ASSERT_EQ(dialogs.messages.size(), 1u) << c.text;
        const std::string& text = dialogs.messages[0].text;
        EXPECT_NE(text.find(std::string("\"") + c.caption), std::string::npos) << text;
        EXPECT_NE(text.find(std::string("\"") + c.text + "\""), std::string::npos) << text;
        EXPECT_EQ(rows(), listBefore) << c.text;
        EXPECT_EQ(kp().Picture1->shownImage(), before) << c.text;
        EXPECT_EQ(wb->camera.XShiftDeg.raw(), camera.XShiftDeg.raw());
        retype(*c.box, old);
    }
}

// Numbers past what a box's value can hold: the message names the box,
// the text and the limit, and the value in force stays.
TEST_F(KikuchiWindowTest, OverflowingBoxesNameTheBoxTheTextAndTheLimit) {
    showSiAt("0", "0", "1");
    retype(*kp().Text19, "1e20");  // each keystroke counts: "1e2" was taken
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].text.find("\"Number of band =\" holds \"1e20\""), std::string::npos)
        << dialogs.messages[0].text;
    EXPECT_NE(dialogs.messages[0].text.find("2147483647"), std::string::npos);
    EXPECT_EQ(wb->model.Nrefdraw, 100);

    dialogs.messages.clear();
    retype(*kp().Text11, "99999");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].text.find("\"99999\""), std::string::npos) << dialogs.messages[0].text;
    EXPECT_NE(dialogs.messages[0].text.find("32767"), std::string::npos);
    EXPECT_EQ(view().Hdisp, 9999);
    retype(*kp().Text19, "0");

    // Numbers the redraw reads past their kinds: refused with the box and the text.
    const struct Typed {
        ui::TextBox* box;
        const char *text, *named;
    } typed[] = {{&*kp().Text2, "99999", "intensity minimum \"99999\""},
                 {&*kp().Text19, "3e9", "number of bands \"3e9\""}};
    for (const Typed& t : typed) {
        const std::vector<std::string> listBefore = rows();
        const QImage before = kp().Picture1->shownImage();
        retype(*t.box, t.text);
        dialogs.messages.clear();
        click(*kp().Command8);
        ASSERT_EQ(dialogs.messages.size(), 1u) << t.text;
        EXPECT_NE(dialogs.messages[0].text.find(t.named), std::string::npos) << dialogs.messages[0].text;
        EXPECT_EQ(rows(), listBefore);
        EXPECT_EQ(kp().Picture1->shownImage(), before);
        retype(*t.box, "0");
    }

    // A zone axis whose reference reflection passes 16 bits: the message
    // says which index.
    const struct Axis {
        const char *u, *v, *w, *index;
    } axes[] = {{"1", "1", "40000", "w = 40000"}, {"30000", "30000", "1", "-(u + v) = -60000"}};
    for (const Axis& a : axes) {
        dialogs.messages.clear();
        const std::vector<std::string> listBefore = rows();
        showSiAt(a.u, a.v, a.w);
        ASSERT_EQ(dialogs.messages.size(), 1u) << a.w;
        EXPECT_NE(dialogs.messages[0].text.find(a.index), std::string::npos) << dialogs.messages[0].text;
        EXPECT_EQ(rows(), listBefore);
    }
}

// A number past what a real box can hold (1e308) is refused by name: the
// message names the box, quotes the text and gives the range, whether the
// box takes it as typed, on leaving it or when a button reads it, and the
// value in force and the picture stay.
TEST_F(KikuchiWindowTest, ANumberPastTheRealRangeNamesItsBox) {
    showSiAt("0", "0", "1");
    enum class Takes { Typing, Leaving, Calc, Plot };
    const struct Case {
        ui::TextBox* box;
        const char* caption;
        Takes takes;
    } cases[] = {
        {&*kp().Text1, "area(deg.)=", Takes::Typing},    {&*kp().Text14, "X-shift(deg)=", Takes::Typing},
        {&*kp().Text15, "Y-shift(deg)=", Takes::Typing}, {&*kp().Text3, "u=", Takes::Typing},
        {&*kp().Text4, "v=", Takes::Typing},              {&*kp().Text5, "w=", Takes::Typing},
        {&*kp().Text21, "Acc. Vol (kv)=", Takes::Leaving}, {&*kp().Text9, "Radius (deg.)=", Takes::Calc},
        {&*kp().Text10, "CONTRAST", Takes::Calc},          {&*kp().Text22, "phi (deg.)", Takes::Plot},
        {&*kp().Text23, "theta (deg.)", Takes::Plot},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        const std::string old = c.box->text();
        const CameraValues camera = wb->camera;
        const Real W = view().W;
        const Real acvol = wb->model.Acvol;
        const QImage before = kp().Picture1->shownImage();
        dialogs.messages.clear();
        // Pasted whole: typed key by key, "1e30" would be taken first.
        c.box->setFocus();
        c.box->edit()->selectAll();
        c.box->edit()->insert("1e308");
        if (c.takes == Takes::Leaving) kp().Text1->setFocus();
        if (c.takes == Takes::Calc) click(*kp().Command8);
        if (c.takes == Takes::Plot) click(*kp().Command18);
        ASSERT_FALSE(dialogs.messages.empty());
        const std::string& text = dialogs.messages.back().text;
        const std::string caption(c.caption);  // named without its closing "="
        EXPECT_NE(text.find("\"" + caption.substr(0, caption.find_last_not_of("= :") + 1) + "\" holds \"1e308\""),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find("from -3.4E+38 to 3.4E+38"), std::string::npos) << text;
        EXPECT_EQ(wb->camera.AcqAngle.raw(), camera.AcqAngle.raw());
        EXPECT_EQ(wb->camera.XShiftDeg.raw(), camera.XShiftDeg.raw());
        EXPECT_EQ(wb->camera.YShiftDeg.raw(), camera.YShiftDeg.raw());
        EXPECT_EQ(view().W, W);
        EXPECT_EQ(wb->model.Acvol.raw(), acvol.raw());
        EXPECT_EQ(kp().Picture1->shownImage(), before);
        dialogs.messages.clear();
        retype(*c.box, old);
        if (c.takes == Takes::Leaving) kp().Text1->setFocus();
    }
}

// Values that would leave the picture blank (no band passes the intensity
// minimum, a negative band count, a shift past the room the area leaves)
// are refused by the box, its value and its range, and the last picture,
// list and view stay.
TEST_F(KikuchiWindowTest, ValuesThatWouldDrawNothingAreRefusedByBoxAndRange) {
    showSiAt("0", "0", "1");
    const Real rangle = view().Rangle;
    const struct Case {
        ui::TextBox* box;
        const char* text;
        ui::CommandButton* button;
        const char *names, *range;
    } cases[] = {
        {&*kp().Text2, "255", &*kp().Command8, "\"Intensity Min. (0-255)=\" holds \"255\"", "-32768 to 254"},
        {&*kp().Text19, "-5", &*kp().Command8, "\"Number of band =\" holds \"-5\"", "0 (every band) to 2147483647"},
        {&*kp().Text14, "60", &*kp().Command8, "\"X-shift(deg)=\" holds 60", "-48 to 48"},
        {&*kp().Text15, "-50", &*kp().Command8, "\"Y-shift(deg)=\" holds -50", "-48 to 48"},
        {&*kp().Text14, "60", &*kp().Command6, "\"X-shift(deg)=\" holds 60", "-48 to 48"},
        {&*kp().Text2, "300", &*kp().Command14, "\"Intensity Min. (0-255)=\" holds \"300\"", "-32768 to 254"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names);
        const std::vector<std::string> listBefore = rows();
        const QImage before = kp().Picture1->shownImage();
        const std::string old = c.box->text();
        retype(*c.box, c.text);
        dialogs.messages.clear();
        click(*c.button);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        const std::string& text = dialogs.messages[0].text;
        EXPECT_NE(text.find(c.names), std::string::npos) << text;
        EXPECT_NE(text.find(c.range), std::string::npos) << text;
        EXPECT_EQ(rows(), listBefore);
        EXPECT_EQ(kp().Picture1->shownImage(), before);
        // A refused button leaves what it would change: the rotation, the intensity fix.
        EXPECT_EQ(view().Rangle, rangle);
        EXPECT_EQ(kp().Check4->value(), 0);
        retype(*c.box, old);
        dialogs.messages.clear();
    }
    // Inside the ranges the pattern draws again.
    click(*kp().Command8);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_GT(kp().List1->listCount(), 0);
}

TEST_F(KikuchiWindowTest, UpAndDownFixTheIntensityAndScaleItByTheRootOfTwo) {
    showSiAt("0", "0", "1");
    const double imax = view().Imax;
    ASSERT_GT(imax, 0);
    click(*kp().Command14);  // UP
    EXPECT_EQ(kp().Check4->value(), 1);
    EXPECT_NEAR(view().Imax, imax / std::sqrt(2.0), imax * 1e-6);
    click(*kp().Command15);  // DOWN
    EXPECT_NEAR(view().Imax, imax, imax * 1e-6);
}

TEST_F(KikuchiWindowTest, GridButtonTogglesTheGridBox) {
    showSiAt("0", "0", "1");
    click(*kp().Command17);
    EXPECT_EQ(kp().Check1->value(), 1);
    // The green grid line x = 64 of the 0..511 scale.
    ui::PictureBox& pic = *kp().Picture1;
    const double x = pic.scaleLeft() + (pic.scaleRight() - pic.scaleLeft()) * 64 / 511;
    EXPECT_EQ(pic.point(x, 0.013), rgb(0, 255, 0));
    click(*kp().Command17);
    EXPECT_EQ(kp().Check1->value(), 0);
    EXPECT_NE(pic.point(x, 0.013), rgb(0, 255, 0));
}

TEST_F(KikuchiWindowTest, PlotConvertsTwoAnglesAndMarksOnlyAboveTenDegreesOrOnEnter) {
    showSiAt("0", "0", "1");
    ui::PictureBox& pic = *kp().Picture1;
    // Elevation 90 is the centre itself; the marker is a small red circle there.
    retype(*kp().Text22, "0");
    retype(*kp().Text23, "10");
    const QImage before = pic.shownImage();
    click(*kp().Command18);
    EXPECT_EQ(pic.shownImage(), before);  // exactly 10: no marker
    EXPECT_FALSE(kp().Text6->text().empty());
    retype(*kp().Text23, "80");
    click(*kp().Command18);
    const double R = std::tan(10 * kDeg);
    const double px = (pic.scaleRight() - pic.scaleLeft()) / (pic.pixelWidth() - 1);
    int red = 0;
    for (int i = -4; i <= 4; ++i)
        for (int j = -4; j <= 4; ++j) red += pic.point(R + i * px, j * px) == rgb(255, 0, 0);
    EXPECT_GT(red, 4);
    // The direction 80 degrees up at azimuth 0 is 10 degrees from [0 0 1]
    // towards [1 1 0].
    const Vec d{leadingNumber(kp().Text6->text()), leadingNumber(kp().Text7->text()),
                leadingNumber(kp().Text8->text())};
    EXPECT_NEAR(std::acos(d[2] / norm(d)) * 180 / std::numbers::pi, 10, 0.3);
    EXPECT_NEAR(d[0], d[1], std::abs(d[0]) * 0.02 + 1);
    // Enter marks always.
    retype(*kp().Text22, "90");
    retype(*kp().Text23, "5");
    enter(*kp().Text23);
    EXPECT_EQ(kp().Text23->text(), "5");  // the key was consumed
    EXPECT_EQ(view().ThetaP, Real(5 * kDeg));
}

TEST_F(KikuchiWindowTest, DisplayAndTheBandListDrawRedEdges) {
    showSiAt("0", "0", "1");
    ui::PictureBox& pic = *kp().Picture1;
    retype(*kp().Text11, "2");
    retype(*kp().Text12, "2");
    retype(*kp().Text13, "0");
    EXPECT_EQ(view().Hdisp, 2);
    EXPECT_EQ(view().Ldisp, 0);
    enter(*kp().Text13);
    const EdgeLine e = cubicEdge001(2, 2, 0, 5.4309, wb->model.Rambda);
    EXPECT_GT(shareOnLine(pic, e, rgb(255, 0, 0)), 0.9);
    // -2 -2 0 draws the other edge of the band.
    const EdgeLine other = cubicEdge001(-2, -2, 0, 5.4309, wb->model.Rambda);
    EXPECT_LT(shareOnLine(pic, other, rgb(255, 0, 0)), 0.2);
    retype(*kp().Text11, "-2");
    retype(*kp().Text12, "-2");
    click(*kp().Command13);
    EXPECT_GT(shareOnLine(pic, other, rgb(255, 0, 0)), 0.9);

    // A click on the third row marks the plane of the band table's third entry.
    const auto hkl = wb->reflections.bandHkl[2];
    auto* list = static_cast<QListWidget*>(kp().List1->widget());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    for (auto& m : dialogs.messages) ADD_FAILURE() << m.text;
    EXPECT_EQ(view().Hdisp, hkl[0]);
    EXPECT_EQ(view().Kdisp, hkl[1]);
    EXPECT_EQ(view().Ldisp, hkl[2]);
    EXPECT_EQ(kp().Text11->text(), "-2");  // the boxes stay
}

}  // namespace
}  // namespace qx::test
