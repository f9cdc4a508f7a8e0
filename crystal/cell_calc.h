#pragma once
// CellCalc: the direct and reciprocal metric of the model's cell, and the
// texts of the reciprocal-cell and volume boxes.

#include <string>

#include "crystal/crystal_model.h"

namespace qx {

// Texts of the crystal data window's reciprocal-cell boxes: Text8..Text10
// the lengths a*, b*, c*, Text11..Text13 the angles, Text14 the volume.
struct CellTexts {
    std::string Text8, Text9, Text10;
    std::string Text11, Text12, Text13;
    std::string Text14;
};

enum class CellOutcome {
    Computed,  // the whole metric is new; write the texts into the boxes
    Ignored,   // the angles cannot form a cell: only the direct cosines and
               // sines are new; the boxes keep their texts
};

struct CellCalcResult {
    CellOutcome outcome = CellOutcome::Ignored;
    CrystalModel model;  // the model to store back
    CellTexts texts;     // empty when ignored
};

// Reads At..Gammat of the model.  A cell of zero volume raises LimitError and
// changes nothing (the caller stores the result only on return).
CellCalcResult CellCalc(const CrystalModel& model);

// Why the model's metric is not that of its cell At..Gammat: a value of 0
// (a box without a number, which withholds CellCalc), angles that form no
// cell, or a zero volume; "" when the metric follows the cell.
std::string cellFault(const CrystalModel& model);

}  // namespace qx
