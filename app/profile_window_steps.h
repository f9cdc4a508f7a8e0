#pragma once
// The steps the powder and ring windows share: the boxes written back
// before a calculation, the half-width check, and the d* histogram (the grid
// planned and its size shown, then the bins filled while the window's
// progress bar counts the reflections).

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

// The bins of the current reflection list on the grid; the bar runs from
// `firstStep` to Nref.
std::vector<float> buildHistWithProgress(ui::ProgressBar& bar, int firstStep, const DstarGrid& grid,
                                         const Workbench& wb, Real P, Real Q, Real R);

}  // namespace qx
