#pragma once
// The diffraction pattern of a fiber texture.  Crystallites
// share the fiber axis (H0 K0 L0) and are otherwise randomly turned about
// it, so each reflection at the angle chi to the axis becomes two short arcs
// on the circle of radius 1/d, centred at +chi and -chi from the axis, with
// a Gaussian spread of Sigma degrees; overlapping arcs darken each other.
//
// Before drawing it sorts rows 2..Nref of the reflection list by intensity
// in place (weakest first); the list keeps that order.  The window plans the
// arcs on a worker thread (planFiberPattern) and then paints them
// (paintFiberPattern).

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "crystal/canvas.h"
#include "crystal/crystal_model.h"
#include "crystal/crystal_tables.h"
#include "crystal/numbers.h"

namespace qx {

inline constexpr double kFiberDefaultPsize = 0.01;
inline constexpr double kFiberDefaultSigma = 0.5;

struct FiberPatternInput {
    Real R;             // AcqAngle: half-width of the view, 1/Å
    Int16 H0, K0, L0;   // fiber axis
    Real Sigma;         // arc spread, degrees (defaults already applied)
    Real Rangle;        // in-plane rotation, radians
    Real Psize;         // radius of the centre disc (defaults already applied)
    std::optional<Real> power;  // intensity exponent; none: I / I max
    bool labels = false;    // "Index"
    // The picture's drawing area in pixels (its scale runs from -R at the
    // first pixel to R at the last): consecutive steps of an arc that fall
    // on one pixel darken it once.
    int pixelWidth = 512, pixelHeight = 512;
};

// The defaults a redraw applies first; the window writes the boxes.
struct FiberDefaults {
    bool areaBox = false;   // AcqAngle was 0: write " 2" into the area box
    bool sigmaBox = false;  // Sigma was 0: write " .5" into the dispersion box
    Real Psize;
};
FiberDefaults fiberDefaults(Real acqAngle, Real psize, Real sigma);

// Rows 2..nref into increasing intensity, exactly as a selection sort that
// starts each pass from a minimum of 1,000,000, takes a strictly smaller
// intensity and exchanges it into place leaves them.  Rows of 1,000,000 or
// more are never picked and end behind the others.  Row 1 stays.
void fiberSort(ReflectionTable& table, Int32 nref);

// Past 180 degrees an arc is a whole circle: a wider dispersion is drawn as this.
inline constexpr double kFiberWidestSigma = 180;
// The most sweep steps (over all arcs of a redraw) drawn: about 10 s of work
// on the 8-core development machine, where BM_FiberPatternRedraw_Heaviest
// ran about 42 million steps a second on all cores (the machine loaded by
// other builds).  No list of the sample crystals comes near it at any
// dispersion: silicon's heaviest redraw takes some 128 million steps.
inline constexpr double kFiberMaxSteps = 4e8;

struct FiberPatternResult {
    std::string refusal;  // empty when the pattern was drawn
    Real drawnSigma;      // the dispersion the arcs were drawn with
};

// What a redraw draws, worked out without a picture (so it can run on any
// thread): each pixel an arc darkens, once per visit, with the levels of
// its visits added up to at most 255, and the index labels.
struct FiberDrawing {
    std::string refusal;  // empty when there is something to draw
    Real drawnSigma;      // the dispersion the arcs were drawn with
    struct Mark {
        double x, y;  // a point of the pixel, picture units
        int level;    // darkness added, 0..255
    };
    std::vector<Mark> marks;  // in the order the sweeps first reach them
    struct Label {
        double x, y;
        std::string text;
    };
    // One per place: of reflections whose arcs share a centre (equivalent
    // planes at one angle to the axis), the first drawn is labelled.
    std::vector<Label> labels;
};

// The sweep steps a redraw takes, every arc of every reflection in view.
double fiberPatternSteps(const FiberPatternInput& in, const CrystalModel& model, const ReflectionTable& table,
                         Int32 nref);

// Sorts the list (rows 2..nref, unless refused) and works out the arcs and
// labels of every reflection, row 1 included.  The arcs are shared out over
// `threads` threads (0: every core); progress, when given, is called from
// those threads with the share of the sweep steps done (0 to 1).
FiberDrawing planFiberPattern(const FiberPatternInput& in, const CrystalModel& model, ReflectionTable& table,
                              Int32 nref, const std::function<void(double)>& progress = {}, int threads = 0);
// The picture cleared and set up, the centre spot, the arcs over what lies
// under them, then the labels.  A refused drawing leaves the picture.
void paintFiberPattern(const FiberPatternInput& in, const FiberDrawing& drawing, Canvas& canvas);

// Both steps in one (tests and benchmarks; the window runs them apart).  A
// refused redraw changes neither the picture nor the list.
FiberPatternResult drawFiberPattern(const FiberPatternInput& in, const CrystalModel& model, ReflectionTable& table,
                                Int32 nref, Canvas& canvas);

}  // namespace qx
