#include "analysis/triplet_table.h"

#include <algorithm>
#include <new>

#include "crystal/metric.h"
#include "crystal/number_text.h"
#include "crystal/selection_order.h"

namespace qx {

namespace {

Real lengthOf(const Reflection& r) { return 2.0 * r.s; }

Real foldedAngle(const CrystalModel& model, const Reflection& a, const Reflection& b, Real ga, Real gb) {
    const Real c = reciprocalDot(model, a.h, a.k, a.l, b.h, b.k, b.l) / ga / gb;
    Real angle = ArcCos(c);
    if (angle > 90) angle = 180.0 - angle;
    return angle;
}

}  // namespace

Real foldedPlaneAngle(const CrystalModel& model, const Reflection& a, const Reflection& b) {
    return foldedAngle(model, a, b, lengthOf(a), lengthOf(b));
}

TripletSource tripletSource(const ReflectionTable& table, Int32 nref, const CrystalModel& model, Real nhkl3) {
    TripletSource src;
    src.cell = {model.At, model.Bt, model.Ct, model.Alphat, model.Betat, model.Gammat};
    src.nhkl3 = nhkl3;
    const std::size_t count = std::min(table.rows.size() - (table.rows.empty() ? 0 : 1),
                                       static_cast<std::size_t>(std::max<std::int32_t>(0, nref)));
    src.reflections.reserve(count);
    for (std::size_t r = 1; r <= count; ++r) {
        const Reflection& row = table.rows[r];
        src.reflections.push_back({static_cast<double>(row.h), static_cast<double>(row.k),
                                   static_cast<double>(row.l), row.s, row.i});
    }
    std::sort(src.reflections.begin(), src.reflections.end());
    return src;
}

TripletTableResult buildTripletTables(Real nhkl3, ReflectionTable& table, Int32 nref, const CrystalModel& model,
                                      const TripletProgress& progress) {
    TripletTableResult out;
    out.nhkl3 = nhkl3;
    if (nref < 3) return out;
    if (table.rows.size() < static_cast<std::size_t>(nref) + 1)
        throw LimitError("The reflection table holds fewer rows than Nref");

    if (nhkl3 > nref) {
        out.nhkl3 = nref;
        out.clampedCountText = plainText(out.nhkl3);
    }

    // The strongest-first order, worked out before anything moves.
    const auto count = static_cast<std::size_t>(static_cast<std::int32_t>(nref));
    std::vector<double> rank(count);
    std::vector<bool> eligible(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Reflection& row = table.rows[i + 1];
        const Real key = row.s * row.i;
        rank[i] = -static_cast<double>(key);
        eligible[i] = key > 0;
    }
    const std::vector<std::int32_t> order = selectionSortArrangement(rank, eligible);
    auto sortedI = [&](long long i) -> double { return table.rows[1 + order[static_cast<std::size_t>(i - 1)]].i; };

    // Extension over near-equal intensities.
    out.nhkl3new = out.nhkl3;
    if (out.nhkl3 < nref) {
        const double first = halfEven(out.nhkl3);
        if (first >= 1)
            for (auto i = static_cast<long long>(first); i <= static_cast<long long>(nref) - 1; ++i) {
                if (asReal(sortedI(i) * 0.999) < sortedI(i + 1))
                    out.nhkl3new += 1;
                else
                    break;
            }
    }
    const double rounded = halfEven(out.nhkl3new);
    if (rounded > kMaxTripletReflections) {
        // Name what was typed, and the count it grew to over equal intensities.
        std::string asked = "\"Nhkl=\" asks for " + plainText(out.nhkl3);
        if (out.nhkl3new != out.nhkl3)
            asked += ", which reflections of equal intensity extend to " + plainText(out.nhkl3new);
        throw LimitError("The triplet table takes at most " + std::to_string(kMaxTripletReflections) +
                         " reflections; " + asked + ". Lower Nhkl.");
    }
    const int n = rounded >= 1 ? static_cast<int>(rounded) : 0;
    out.n = n;

    // The bar starts before the memory is taken, which is a good part of the time.
    if (progress) progress(0, n);
    // The tables first: when memory runs out the list has not moved yet.
    TripletTables& tab = out.tables;
    tab.T = static_cast<long long>(n) * n * n;
    const auto entries = static_cast<std::size_t>(tab.T + 1);
    try {
        tab.Sol.assign(entries * 9, Int16());
        tab.SolS.assign(entries * 3, Real());
        tab.SolI.assign(entries * 3, Real());
        tab.SolVal.assign(entries * 3, Real());
    } catch (const std::bad_alloc&) {
        throw LimitError("Not enough memory for the triplet table of " + std::to_string(n) + " reflections");
    }

    applyArrangement(table.rows, 1, order);
    tab.source = tripletSource(table, nref, model, out.nhkl3);
    out.ran = true;
    out.countText = numericText(out.nhkl3new);
    if (n == 0) return out;

    // Every pair's angle once; the triples then only copy.  The angle of
    // (a, b) and of (b, a) may differ in the last bit (the lengths divide in
    // order), so the whole square is kept.  A reflection with itself is 0:
    // the 32-bit cosine of that pair can fall a bit short of 1, which would
    // give a few hundredths of a degree instead.
    const std::vector<Reflection> rows(table.rows.begin() + 1, table.rows.begin() + 1 + n);
    std::vector<Real> g(n);
    for (int a = 0; a < n; ++a) g[a] = lengthOf(rows[a]);
    std::vector<Real> angle(static_cast<std::size_t>(n) * n);
    for (int a = 0; a < n; ++a)
        for (int b = 0; b < n; ++b)
            if (a != b && g[a] != 0 && g[b] != 0) angle[a * n + b] = foldedAngle(model, rows[a], rows[b], g[a], g[b]);

    // Triples over the reflections of non-zero length only, in order: the
    // same entries as skipping every triple that holds a zero length.  The
    // pointers walk the tables once, entry after entry.
    Int16* sol = tab.Sol.data() + 9;
    Real* sv = tab.SolS.data() + 3;
    Real* iv = tab.SolI.data() + 3;
    Real* val = tab.SolVal.data() + 3;
    for (int i = 0; i < n; ++i) {
        if (progress) progress(i + 1, n);
        if (g[i] == 0) continue;
        const Reflection& a = rows[static_cast<std::size_t>(i)];
        for (int j = 0; j < n; ++j) {
            if (g[j] == 0) continue;
            const Reflection& b = rows[static_cast<std::size_t>(j)];
            const Real ij = angle[static_cast<std::size_t>(i) * n + j];
            for (int k = 0; k < n; ++k) {
                if (g[k] == 0) continue;
                const Reflection& c = rows[static_cast<std::size_t>(k)];
                sol[0] = a.h, sol[1] = a.k, sol[2] = a.l;
                sol[3] = b.h, sol[4] = b.k, sol[5] = b.l;
                sol[6] = c.h, sol[7] = c.k, sol[8] = c.l;
                sv[0] = a.s, sv[1] = b.s, sv[2] = c.s;
                iv[0] = a.i, iv[1] = b.i, iv[2] = c.i;
                val[0] = ij;
                val[1] = angle[static_cast<std::size_t>(j) * n + k];
                val[2] = angle[static_cast<std::size_t>(k) * n + i];
                sol += 9, sv += 3, iv += 3, val += 3;
            }
        }
    }
    return out;
}

}  // namespace qx
