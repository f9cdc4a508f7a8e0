// The analysis window's candidate triplets: their rebuild (Hkl3make and the
// "Nhkl=" box, large tables off the window thread) and the checks that a
// run, the adjust panel and a list click work on tables built for the
// crystal and count in force, and on a list made from those tables.

#include <algorithm>
#include <string>
#include <utility>

#include "app/PATTERN3.h"
#include "app/hourglass.h"
#include "app/workbench.h"
#include "crystal/number_text.h"
#include "platform/job_progress.h"

namespace qx {

namespace {
// From this many reflections (a million triples) the tables are built off the window thread.
constexpr int kTripletsOffThread = 100;
}  // namespace

void PATTERN3::Hkl3make() {
    if (wb.model.Nref < 3) return;
    const Hourglass busy(*this);
    TripletTableResult r;
    if (std::min<double>(Nhkl3, wb.model.Nref) < kTripletsOffThread) {
        r = qx::buildTripletTables(Nhkl3, wb.reflections, wb.model.Nref, wb.model, [this](int value, int max) {
            ui::JobProgress shown;
            shown.setRange(0, max);
            shown.setValue(value);
            shown.showOn(*ProgressBar1);
        });
    } else {
        // Large tables take a good part of a second: they are built off the
        // window thread from a copy of the list, so the windows keep painting
        // and the bar moves from the start.  A window event served meanwhile
        // may run a handler that edits the shared values, hence the copies.
        ReflectionTable table = wb.reflections;
        const CrystalModel model = wb.model;
        const Real count = Nhkl3;
        // The bar starts at 0; its range is the build's once the build names it.
        ui::JobProgress shown;
        ProgressBar1->setMin(0);
        ProgressBar1->setValue(0);
        ui::runShowingProgress(
            [&] {
                r = qx::buildTripletTables(count, table, model.Nref, model, [&](int value, int max) {
                    shown.setRange(0, max);
                    shown.setValue(value);
                });
            },
            shown, [this] { return ProgressBar1.get(); });
        shown.showOn(*ProgressBar1);
        if (r.ran) wb.reflections = std::move(table);  // strongest first
    }
    Nhkl3 = r.nhkl3;
    if (r.clampedCountText) Text2->setText(*r.clampedCountText);
    Nhkl3new = r.nhkl3new;
    Label8->setCaption(r.countText);
    setTriplets(std::move(r.tables));
}

void PATTERN3::setTriplets(TripletTables&& built) {
    if (built.T != triplets.T || built.Sol != triplets.Sol) ++tablesBuild_;
    triplets = std::move(built);
}

void PATTERN3::Text2_LostFocus() {  // "Nhkl="
    // The rebuild takes the box only when it holds one number; otherwise it
    // shows the count in force again.
    double typed = 0;
    try {
        typed = boxNumber(Text2->text(), Label2->caption());
    } catch (const LimitError&) {
        Text2->setText(numericText(Nhkl3));
        throw;
    }
    Real n = typed;
    if (n > Real(wb.model.Nref)) {
        n = Real(wb.model.Nref);
        Text2->setText(numericText(n));
    }
    // A count the tables cannot take is refused; the count and tables stay.
    const Real previous = Nhkl3;
    Nhkl3 = n;
    try {
        Hkl3make();
    } catch (const LimitError&) {
        Nhkl3 = previous;
        Text2->setText(numericText(previous));
        throw;
    }
}

// ---- Checks before a run -----------------------------------------------------------

void PATTERN3::requireCurrentTables() {
    if (triplets.source == tripletSource(wb.reflections, wb.model.Nref, wb.model, Nhkl3)) return;
    throw LimitError("The candidate triplets were built for another crystal or Nhkl, not for the reflection list in "
                     "force (their last rebuild was refused). Enter \"Nhkl=\" (at most " +
                     std::to_string(kMaxTripletReflections) +
                     ") and leave the box to build them anew, then try again.");
}

void PATTERN3::requireAdjustRow() {
    boxNumber(Text11->text(), "Adjust row");
    if (AdjustNo < 1 || AdjustNo > kMaxSolutions)
        throw LimitError("The adjust row holds" + numericText(AdjustNo) + ": it takes a line of the list, 1 to " +
                         std::to_string(kMaxSolutions) + ".");
    if (!listMade_ || listBuild_ != tablesBuild_)
        throw LimitError(std::string(listMade_ ? "The list was made before the candidate triplets were built anew "
                                                 "(another crystal or Nhkl), so its line" +
                                                     numericText(AdjustNo) + " no longer names its triplet."
                                               : "There is no list yet whose line" + numericText(AdjustNo) +
                                                     " could be adjusted.") +
                         " Hide Parameter_Adjust, press CALC for a new list, then adjust again.");
    if (AdjustNo > listedCount_)
        throw LimitError("The list made last has" + numericText(listedCount_) + " solution line" +
                         (listedCount_ == 1 ? "" : "s") + "; the adjust row holds" + numericText(AdjustNo) +
                         ". Enter a listed line.");
}

void PATTERN3::requireAdjustStep(ui::TextBox& step, const char* name) {
    boxNumber(step.text(), name);
    if (wb.model.Nref < 3) return;
    requireCurrentTables();
    requireAdjustRow();
}

}  // namespace qx
