#include "app/profile_window_steps.h"

#include <atomic>
#include <chrono>

#include "app/workbench.h"
#include "crystal/number_text.h"
#include "patterns/powder_profile.h"
#include "platform/form.h"
#include "platform/background_job.h"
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

std::vector<float> buildHistAndProfile(const ui::Form& form, ui::ProgressBar& bar, int firstStep, const DstarGrid& grid,
                                       const Workbench& wb, Real P, Real Q, Real R, const ProfileStep& profile) {
    const CrystalModel model = wb.model;
    const ReflectionTable table = wb.reflections;
    const Int32 nref = wb.model.Nref;
    // Phase 0 counts reflections, phase 1 profile points.
    std::atomic<int> phase{0}, done{firstStep};
    std::vector<float> hist;
    const auto started = std::chrono::steady_clock::now();
    int shownPhase = -1;
    ui::runKeepingWindowsPainted(
        [&] {
            hist = buildDstarHistogram(grid, model, table, nref, P, Q, R, [&](int n) { done = n; });
            done = 0;
            phase = 1;
            profile(hist, [&](int j) { done = j; });
        },
        [&] {
            if (!form.isLoaded()) return;
            if (std::chrono::steady_clock::now() - started < std::chrono::milliseconds(300)) return;
            const int now = phase;
            if (now != shownPhase) {
                shownPhase = now;
                bar.setMin(now == 0 ? firstStep : 0);
                bar.setMax(now == 0 ? static_cast<int>(nref) : kProfileLast);
            }
            bar.setValue(done);
        });
    if (form.isLoaded()) {
        bar.setMin(0);
        bar.setMax(kProfileLast);
        bar.setValue(kProfileLast);
    }
    return hist;
}

}  // namespace qx
