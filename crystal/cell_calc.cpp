/*
 * Derives the reciprocal cell from a model's direct lengths and angles, returning the updated
 * model, an outcome and the formatted texts. cellFault runs CellCalc to say in words why a model
 * holds no usable cell.
 */
#include "crystal/cell_calc.h"

#include <cmath>
#include <utility>

#include "crystal/metric.h"
#include "crystal/number_text.h"

namespace qx {

CellCalcResult CellCalc(const CrystalModel& model) {
    CellCalcResult r;
    CrystalModel& m = r.model;
    m = model;

    // The direct cosines and sines are stored before the volume test, so they
    // follow the latest angles even when those cannot form a cell.
    m.CosAt = std::cos(m.Alphat * kDeg);
    m.SinAt = std::sin(m.Alphat * kDeg);
    m.CosBt = std::cos(m.Betat * kDeg);
    m.SinBt = std::sin(m.Betat * kDeg);
    m.CosGt = std::cos(m.Gammat * kDeg);
    m.SinGt = std::sin(m.Gammat * kDeg);

    const double ca = m.CosAt, cb = m.CosBt, cg = m.CosGt;
    // Angles 10, 10 and 90 give t ≈ 1 - 0.970 - 0.970 ≈ -0.94, so the outcome is Ignored and only
    // the direct cosines and sines change.
    const double t = 1 - ca * ca - cb * cb - cg * cg + 2 * ca * cb * cg;
    if (asReal(t) <= 0) {
        r.outcome = CellOutcome::Ignored;
        return r;
    }

    m.Vt = m.At * m.Bt * m.Ct * std::sqrt(t);
    if (m.Vt == 0.0) throw LimitError("The cell volume is 0: a cell length is 0");

    // For a cubic cell of side 2, V = 8 and a* = 2·2·1/8 = 0.5.
    m.Ar = m.Bt * m.Ct * m.SinAt / m.Vt;
    m.Br = m.At * m.Ct * m.SinBt / m.Vt;
    m.Cr = m.At * m.Bt * m.SinGt / m.Vt;

    m.CosAr = (m.CosBt * m.CosGt - m.CosAt) / m.SinBt / m.SinGt;
    m.CosBr = (m.CosAt * m.CosGt - m.CosBt) / m.SinGt / m.SinAt;
    m.CosGr = (m.CosAt * m.CosBt - m.CosGt) / m.SinAt / m.SinBt;

    m.Alphar = ArcCos(m.CosAr);
    m.Betar = ArcCos(m.CosBr);
    m.Gammar = ArcCos(m.CosGr);

    r.outcome = CellOutcome::Computed;
    r.texts.Text8 = digitPattern(m.Ar, "##0.####");
    r.texts.Text9 = digitPattern(m.Br, "##0.####");
    r.texts.Text10 = digitPattern(m.Cr, "##0.####");
    r.texts.Text11 = digitPattern(m.Alphar, "####.###");
    r.texts.Text12 = digitPattern(m.Betar, "####.###");
    r.texts.Text13 = digitPattern(m.Gammar, "####.###");
    r.texts.Text14 = digitPattern(m.Vt, "######.##");
    return r;
}

std::string cellFault(const CrystalModel& m) {
    const std::pair<const char*, Real> values[6] = {{"a", m.At},         {"b", m.Bt},        {"c", m.Ct},
                                                    {"alpha", m.Alphat}, {"beta", m.Betat}, {"gamma", m.Gammat}};
    std::string zero;
    int zeros = 0;
    for (const auto& [name, v] : values)
        if (v == 0) zero += (zeros++ ? ", " : "") + std::string(name) + "=";
    if (zeros) return "No valid cell: " + zero + (zeros > 1 ? " hold" : " holds") + " no number other than 0.";
    // CellCalc runs only when every field is nonzero; a limit message it throws is wrapped as the
    // fault text.
    try {
        if (CellCalc(m).outcome != CellOutcome::Computed)
            return "No valid cell: the angles alpha=, beta=, gamma= do not form a cell.";
    } catch (const LimitError& e) {
        return std::string("No valid cell: ") + e.what() + ".";
    }
    // Empty text means the cell is usable.
    return "";
}

}  // namespace qx
