#pragma once
// The steps the powder and ring windows share: the boxes written back
// before a calculation, the half-width check, and the d* histogram (the grid
// planned and its size shown, then the bins filled while the window's
// progress bar counts the reflections).

#include <functional>
#include <optional>
#include <vector>

#include "crystal/numbers.h"
#include "patterns/dstar_histogram.h"

namespace qx {

class Workbench;

namespace ui {
class Form;
class Label;
class ProgressBar;
class TextBox;
}  // namespace ui

// The crystallite boxes "P=", "Q=", "R=" show the values the calculation
// uses; each box's Change reads its value back.
void showCellCounts(ui::TextBox& pBox, ui::TextBox& qBox, ui::TextBox& rBox, const Real& P, const Real& Q,
                    const Real& R);

// False, with the message, for a negative half width.
bool halfWidthAccepted(const ui::Form& form, Real omega);

// The grid for P x Q x R cells, its size written into the grid label; a
// refusal is shown in a message and gives no grid.
std::optional<DstarGrid> planShownGrid(const ui::Form& form, ui::Label& gridLabel, const CrystalModel& model,
                                       Real P, Real Q, Real R, const DstarHistKind& kind);

// The window's profile from the bins, on the worker thread; it reports its
// point 0..1000 as it goes.
using ProfileStep = std::function<void(const std::vector<float>& hist, const std::function<void(int)>& progress)>;

// The bins of the current reflection list on the grid, then `profile` from
// them, on a worker thread with its own copy of the crystal and the list, so
// the windows keep painting and clicks and keys wait.  After 300 ms the bar
// shows the reflections (from `firstStep` to Nref), then the profile points.
// The bar is left alone once the window is closed meanwhile.
std::vector<float> buildHistAndProfile(const ui::Form& form, ui::ProgressBar& bar, int firstStep, const DstarGrid& grid,
                                       const Workbench& wb, Real P, Real Q, Real R, const ProfileStep& profile);

}  // namespace qx
