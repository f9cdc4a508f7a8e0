/*
 * Checks that a CALC run can proceed, runs it, and searches the camera values for the best fit.
 * checkAnalysisRun raises a LimitError with a user message when a run would have no meaning.
 * runAnalysis calls that check, measures the bands, then matches triplets into the SolutionStore.
 * searchPatternCentre repeats runAnalysis over a grid of area, X-shift and Y-shift offsets and
 * tracks the lowest store Residual. It then runs once more at the best point and hands the store
 * back only if no trial raised.
 */
#include "analysis/analysis_run.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "crystal/number_text.h"
#include "kikuchi/camera_boxes.h"

namespace qx {

void checkAnalysisRun(const AnalysisRunInput& in, const LineTable& lines, const CrystalModel& model) {
    // The missing names are joined as in prose, for example {"1", "2", "3"} gives "1, 2 and 3" and
    // a single name takes "is" instead of "are".
    if (const std::vector<std::string> missing = unmarkedLines(lines); !missing.empty()) {
        std::string names;
        for (std::size_t i = 0; i < missing.size(); ++i)
            names += (i == 0 ? "" : i + 1 == missing.size() ? " and " : ", ") + missing[i];
        throw LimitError(std::string(sixLinesInUse(lines) ? "The band-width mode needs six marked lines, both edges of each band"
                                         : "CALC needs three marked lines, one on each band") +
                         ": " + names + (missing.size() == 1 ? " is" : " are") +
                         " not marked yet. Drag each line on the picture from one end to the other.");
    }
    if (!(in.camera.AcqAngle > 0))
        throw LimitError("\"Area (deg.)\" is " + plainText(in.camera.AcqAngle) +
                         ": the analysis needs the acquisition angle of the picture, above 0 degrees.");
    // A nonzero Rambda with no positive Acvol means an X-ray line is in force. A Rambda of 0
    // passes here and is refused by measureBands instead.
    if (in.bandWidthMode && model.Rambda != 0 && !(model.Acvol > 0))
        throw LimitError("The band widths need an electron wavelength, but the wavelength in force is the X-ray "
                         "line of" + numericText(model.Rambda) +
                         " A. Choose an electron voltage in the crystal window, or enter \"Acc. Vol (kv)\" here "
                         "and leave the box.");
}

AnalysisRunResult runAnalysis(const AnalysisRunInput& in, const LineTable& lines, const CrystalModel& model,
                              const TripletTables& tables, SolutionStore& store, const ScanProgress& progress) {
    AnalysisRunResult out;
    // With fewer than 3 reflections nothing is checked or measured, the store is left untouched
    // and ran stays false.
    if (in.Nref < 3) return out;
    checkAnalysisRun(in, lines, model);
    out.measured = measureBands(lines, in.camera, in.bandWidthMode, model.Rambda);
    MatchSettings settings = in.settings;
    // The matching's width flag always follows the run's mode, whatever the caller's settings
    // held.
    settings.considerWidth = in.bandWidthMode;
    out.match = matchTriplets(out.measured.bands, settings, tables, in.Nhkl3new, model, store, progress);
    out.ran = true;
    return out;
}

// Trial values go through this so that each one equals what reading its box back would give.
Real throughBox(Real value) { return leadingNumber(numericText(value)); }

namespace {

// The angle box's change handler: the typed value, clamped against the
// shifts; a clamped value is written back into the box, whose handler runs again.
Real angleBox(Real typed, Real Xs, Real Ys) {
    Real A = throughBox(typed);
    // The clamp can call rewrite again from inside itself, so A keeps the value from the last
    // write-back when the outer call returns.
    std::function<void(Real)> rewrite = [&](Real clamped) {
        A = throughBox(clamped);
        ClampAcqAngle(A, Xs, Ys, rewrite);
    };
    ClampAcqAngle(A, Xs, Ys, rewrite);
    return A;
}

// The three values are stored first, then their boxes written in the
// window's order: the angle (whose clamp reads the new shifts), then the
// two shifts, each read back from its box.
void writeCamera(KikuchiCamera& cam, double A, double Xs, Real Ys) {
    cam.XShiftDeg = Real(Xs);
    cam.YShiftDeg = Ys;
    cam.AcqAngle = angleBox(Real(A), cam.XShiftDeg, cam.YShiftDeg);
    cam.XShiftDeg = throughBox(cam.XShiftDeg);
    cam.YShiftDeg = throughBox(cam.YShiftDeg);
}

}  // namespace

SearchResult searchPatternCentre(const SearchInput& in, const LineTable& lines, const CrystalModel& model,
                                 const TripletTables& tables, SolutionStore& stored, const SearchProgress& progress) {
    if (in.SearchN < 0 || in.SearchN > kMaxSearchRange)
        throw LimitError("The search range takes 0 to " + std::to_string(kMaxSearchRange) + " steps either side; it is" +
                         numericText(in.SearchN) + ".");
    if (in.run.Nref >= 3) {
        checkAnalysisRun(in.run, lines, model);
        const double lowest =
            static_cast<double>(in.run.camera.AcqAngle) - std::fabs(in.AreaStep) * std::max(0, int(in.SearchN));
        if (!(Real(lowest) > 0))
            throw LimitError("The search would try \"Area (deg.)\" down to " + plainText(Real(lowest)) +
                             ", and the area must stay above 0: lower the search range or the area step.");
    }
    // The trials work on a copy: a limit met in one leaves the stored solutions as they were.
    SolutionStore store = stored;
    SearchResult out;
    AnalysisRunInput run = in.run;
    // For example, a tolerance of 0.5 becomes 500 for every trial and for the final run.
    run.settings.Tolerance = static_cast<double>(in.run.settings.Tolerance) * 1000.0;
    const Real A0 = in.run.camera.AcqAngle, X0 = in.run.camera.XShiftDeg, Y0 = in.run.camera.YShiftDeg;
    const int n = in.SearchN;

    auto trialYs = [&](int c) { return Real(static_cast<double>(Y0) + static_cast<double>(in.YStep) * c); };
    // Only a strictly lower residual replaces the best, so ties keep the earliest grid point. If
    // nothing beats 10000, best stays {0, 0, 0}, the current values.
    out.BestResidual = 10000;
    for (int a = -n; a <= n; ++a) {
        // The progress value runs from 0 at a = -n to 2n at a = n. With n = 0 there is one trial
        // and the call is (0, 0).
        if (progress) progress(n + a, 2 * n);
        for (int b = -n; b <= n; ++b)
            for (int c = -n; c <= n; ++c) {
                writeCamera(run.camera, Real(A0 + in.AreaStep * a), Real(X0 + in.XStep * b), trialYs(c));
                runAnalysis(run, lines, model, tables, store);
                ++out.trials;
                if (store.Residual < out.BestResidual) {
                    out.BestResidual = store.Residual;
                    out.best = {a, b, c};
                }
            }
    }
    // After the loop the store holds the last grid point's solution. Running again at the best
    // point leaves the store and finalRun matching out.camera.
    const auto [a, b, c] = out.best;
    writeCamera(run.camera, Real(A0 + in.AreaStep * a), Real(X0 + in.XStep * b), trialYs(c));
    out.finalRun = runAnalysis(run, lines, model, tables, store);
    out.camera = run.camera;
    // The copy replaces the caller's store only here, after every trial has finished without a
    // LimitError.
    stored = std::move(store);
    return out;
}

}  // namespace qx
