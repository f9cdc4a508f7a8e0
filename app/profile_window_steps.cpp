#include "app/profile_window_steps.h"

#include "app/progress_steps.h"
#include "app/workbench.h"
#include "crystal/number_text.h"
#include "platform/form.h"
#include "platform/label.h"
#include "platform/text_box.h"

namespace qx {

void showCellCounts(ui::TextBox& pBox, ui::TextBox& qBox, ui::TextBox& rBox, const Real& P, const Real& Q,
                    const Real& R) {
    pBox.setText(plainText(P));
    qBox.setText(plainText(Q));
    rBox.setText(plainText(R));
}

bool halfWidthAccepted(const ui::Form& form, Real omega) {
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
    return std::move(plan.grid);
}

std::vector<float> buildHistWithProgress(ui::ProgressBar& bar, int firstStep, const DstarGrid& grid,
                                         const Workbench& wb, Real P, Real Q, Real R) {
    ProgressSteps progress(bar, firstStep, static_cast<int>(wb.model.Nref));
    return BuildDstarHist(grid, wb.model, wb.reflections, wb.model.Nref, P, Q, R, [&](int n) { progress(n); });
}

}  // namespace qx
