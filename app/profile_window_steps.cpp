/*
 * Holds the steps the powder and ring windows share before and during a profile calculation.
 * planShownGrid gives the grid that buildHistAndProfile then fills. buildHistAndProfile copies the
 * crystal model and the reflection table out of the workbench so the worker thread runs on its own
 * data. One JobProgress is driven through two ranges, first the reflections and then the profile
 * points.
 */
#include "app/profile_window_steps.h"

#include <chrono>

#include "app/workbench.h"
#include "crystal/number_text.h"
#include "patterns/powder_profile.h"
#include "platform/form.h"
#include "platform/job_progress.h"
#include "platform/label.h"
#include "platform/progress_bar.h"
#include "platform/text_box.h"

namespace qx {

void showCellCounts(ui::TextBox& pBox, ui::TextBox& qBox, ui::TextBox& rBox, const Real& P, const Real& Q,
                    const Real& R) {
    pBox.setText(plainText(P));
    qBox.setText(plainText(Q));
    rBox.setText(plainText(R));
}

bool halfWidthAccepted(const ui::Form& form, Real omega) {
    // Written as !(omega < 0) so that 0 and NaN pass and only a negative width is refused.
    if (!(omega < 0)) return true;
    form.msgBox("half.width must be greater than 0.");
    return false;
}

std::optional<DstarGrid> planShownGrid(const ui::Form& form, ui::Label& gridLabel, const CrystalModel& model,
                                       Real P, Real Q, Real R, const DstarHistKind& kind) {
    DstarGridPlan plan = planDstarHist(model, P, Q, R, kind);
    if (!plan.grid) {
        form.msgBox(plan.refusal);
        return std::nullopt;
    }
    gridLabel.setCaption(plan.grid->label);
    // The grid is moved out of the plan rather than copied.
    return std::move(plan.grid);
}

std::vector<float> buildHistAndProfile(const ui::Form& form, ui::ProgressBar& bar, int firstStep, const DstarGrid& grid,
                                       const Workbench& wb, Real P, Real Q, Real R, const ProfileStep& profile) {
    const CrystalModel model = wb.model;
    const ReflectionTable table = wb.reflections;
    // Nref is read from the workbench model, so it matches the copied model.
    const Int32 nref = wb.model.Nref;
    // The bar counts reflections, then profile points.
    ui::JobProgress shown;
    shown.setRange(firstStep, static_cast<int>(nref));
    shown.setValue(firstStep);
    std::vector<float> hist;
    ui::runShowingProgress(
        [&] {
            hist = buildDstarHistogram(grid, model, table, nref, P, Q, R, [&](int n) { shown.setValue(n); });
            // After the reflections, the same progress is reset to 0..kProfileLast for the
            // profile.
            shown.setValue(0);
            shown.setRange(0, kProfileLast);
            profile(hist, [&](int j) { shown.setValue(j); });
        },
        shown, [&]() -> ui::ProgressBar* { return form.isLoaded() ? &bar : nullptr; },
        {std::chrono::milliseconds(300), false});
    // Once the work is done, a window that is still open shows the bar full at kProfileLast.
    if (form.isLoaded()) {
        shown.setRange(0, kProfileLast);
        shown.setValue(kProfileLast);
        shown.showOn(bar);
    }
    return hist;
}

}  // namespace qx
