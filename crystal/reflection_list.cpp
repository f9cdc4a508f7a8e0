#include "crystal/reflection_list.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <new>
#include <utility>

#include "crystal/jcpds_intensity.h"
#include "crystal/lattice_centring.h"
#include "crystal/metric.h"
#include "crystal/number_text.h"
#include "crystal/site_values.h"
#include "crystal/parallel_rows.h"
#include "crystal/reflection_intensity.h"
#include "crystal/selection_order.h"
#include "crystal/structure_factor_list.h"

namespace qx {

namespace {

// Sorting starts every pass with this as the running minimum of s.
constexpr double kSortStart = 1000;

std::string numberText(Real x) { return plainText(x); }

// floor(2 / Dmin / reciprocal length), refused beyond the 16-bit index range.
int indexBound(Real dmin, Real reciprocal, char axis) {
    const double bound = floorOf(2.0 / dmin / reciprocal);
    if (!(bound <= 32767))
        throw LimitError(std::string("Dmin ") + numberText(dmin) + " A is too small for this cell: the " + axis +
                         " index would exceed 32767");
    return Int16(bound);
}

int fixedIndex(const std::string& text, char axis) {
    const double v = leadingNumber(text);
    if (!(std::fabs(v) < 32767.5))
        throw LimitError(std::string("The fixed ") + axis + " index \"" + shownItem(text) + "\" is out of range");
    return Int16(v);
}

// Nest: the index box, divided for the centred lattices.
long long tableSize(int hmax, int kmax, int lmax, const std::string& lt) {
    const Real box = (2.0 * hmax + 1) * (2.0 * kmax + 1) * (2.0 * lmax + 1);
    const auto count = static_cast<long long>(halfEven(box));
    if (lt == "A" || lt == "B" || lt == "C" || lt == "I") return count / 2;
    if (lt == "F") return count / 4;
    if (lt == "R") return count / 3;
    return count;
}

bool absent(int h, int k, int l, const SheetSilicateFilters& f, Centring lt) {
    if (h == 0 && k == 0 && l == 0) return true;
    if (f.kMod3Zero && k % 3 != 0) return true;
    if (f.hMinusKMod3Zero && (h - k) % 3 != 0) return true;
    if (f.kMod3NonZero && k % 3 == 0) return true;
    if (f.hMinusKMod3NonZero && (h - k) % 3 == 0) return true;
    if (f.hMod3Zero && h % 3 != 0) return true;
    if (f.hMod3NonZero && h % 3 == 0) return true;
    return centringForbids(lt, h, k, l);
}

// The list's column texts.  Many repeat: indices take few values, rows of
// equal s (which the sort puts side by side) share s, d and 2-theta, and
// Friedel mates share A, F and I; so each text is made once and reused.
class ColumnTexts {
public:
    // Indices from -maxIndex to maxIndex.
    explicit ColumnTexts(int maxIndex) : maxIndex_(maxIndex), indices_(2 * static_cast<std::size_t>(maxIndex) + 1) {}

    const std::string& index(Int16 v) {
        std::string& text = indices_[static_cast<std::size_t>(static_cast<int>(v) + maxIndex_)];
        if (text.empty()) text = rightColumn(digitPattern(v, "##0"), 5, 4);
        return text;
    }

    // s, d and 2-theta (blank when undefined) of a row; the same s always
    // gives the same three columns.
    const std::string& sdt(const Reflection& row, bool withTwoTheta) {
        if (haveRun_ && row.s.raw() == runS_ && withTwoTheta == runWithTwoTheta_) return sdt_;
        haveRun_ = true;
        runS_ = row.s.raw();
        runWithTwoTheta_ = withTwoTheta;
        factors_.clear();
        intensities_.clear();
        const double s = row.s;
        sdt_ = rightColumn(digitPattern(row.s, "##0.000"), 9, 8);
        sdt_ += s > 0 ? rightColumn(digitPattern(1.0 / s / 2.0, "#0.0000"), 8, 9) : std::string(9, ' ');
        sdt_ += withTwoTheta ? rightColumn(digitPattern(row.tt, " ##0.000"), 6, 8) : std::string(8, ' ');
        return sdt_;
    }

    // A, B or F (" ###0.00", right-aligned in 8 after 6 blanks).
    const std::string& factor(Real x) { return cached(factors_, x, " ###0.00", 6, 8); }
    // I ("###0.000", right-aligned in 11 after 11 blanks).
    const std::string& intensity(Real x) { return cached(intensities_, x, "###0.000", 11, 11); }

private:
    using Cache = std::vector<std::pair<float, std::string>>;
    static constexpr std::size_t kRunCacheSize = 64;

    // Kept per run of equal s and compared bit for bit (so -0 and 0 differ).
    const std::string& cached(Cache& cache, Real x, std::string_view pattern, int padding, int width) {
        const float key = x.raw();
        for (const auto& [k, text] : cache)
            if (std::memcmp(&k, &key, sizeof key) == 0) return text;
        if (cache.size() >= kRunCacheSize) cache.clear();
        cache.emplace_back(key, rightColumn(digitPattern(x, pattern), padding, width));
        return cache.back().second;
    }

    int maxIndex_;
    std::vector<std::string> indices_;
    bool haveRun_ = false;
    float runS_ = 0;
    bool runWithTwoTheta_ = false;
    std::string sdt_;
    Cache factors_, intensities_;
};

}  // namespace

std::optional<Real> positiveDmin(std::string_view text) {
    const Real d = leadingNumber(text);
    if (d > 0) return d;
    return std::nullopt;
}

namespace {

// The index ranges of the list and the table size they need.
struct IndexBox {
    std::string lt;  // the lattice letter
    int hmin = 0, hTop = 0, kmin = 0, kTop = 0, lmin = 0, lTop = 0;
    long long nest = 0;

    int maxIndex() const {
        return std::max({std::abs(hmin), std::abs(hTop), std::abs(kmin), std::abs(kTop), std::abs(lmin),
                         std::abs(lTop)});
    }
};

// Checks Dmin and the cell, and sets the index box from Dmin, the minus
// indices and the fixed indices; refuses what the table cannot hold.
IndexBox checkedIndexBox(const ReflectionListInput& in, const CrystalModel& model, bool withSites) {
    if (!(in.dmin > 0)) throw LimitError("Dmin must be positive");
    if (asReal(1.0 / in.dmin) >= 2 * kSortStart)
        throw LimitError("Dmin " + numberText(in.dmin) + " A is too small: the list accepts Dmin from " +
                         plainText(kSmallestDmin) + " A");
    IndexBox box;
    box.lt = in.sgSymbol.substr(0, in.sgSymbol.empty() ? 0 : 1);
    if (!(model.Ar > 0 && model.Br > 0 && model.Cr > 0))
        throw LimitError("No valid cell: a reciprocal length is 0 or less; enter the cell first");
    if (withSites && !(model.Vt > 0)) throw LimitError("No valid cell: the cell volume is 0 or less");

    const int hmax = indexBound(in.dmin, model.Ar, 'h');
    const int kmax = indexBound(in.dmin, model.Br, 'k');
    const int lmax = indexBound(in.dmin, model.Cr, 'l');
    box.nest = tableSize(hmax, kmax, lmax, box.lt);
    if (box.nest > kMaxReflectionRows)
        throw LimitError("Dmin " + numberText(in.dmin) + " A needs a reflection table of " + std::to_string(box.nest) +
                         " rows; at most " + std::to_string(kMaxReflectionRows) + " are possible. Use a larger Dmin.");

    box.hmin = in.minusH ? -hmax : 0;
    box.kmin = in.minusK ? -kmax : 0;
    box.lmin = in.minusL ? -lmax : 0;
    box.hTop = hmax;
    box.kTop = kmax;
    box.lTop = lmax;
    if (!in.fixedH.empty()) box.hmin = box.hTop = fixedIndex(in.fixedH, 'h');
    if (!in.fixedK.empty()) box.kmin = box.kTop = fixedIndex(in.fixedK, 'k');
    if (!in.fixedL.empty()) box.lmin = box.lTop = fixedIndex(in.fixedL, 'l');
    return box;
}

// Every allowed (h k l) of the box with d of at least Dmin, l innermost, one
// slab of equal h per job.
std::vector<std::vector<Reflection>> generateSlabs(const ReflectionListInput& in, const CrystalModel& model,
                                                   const IndexBox& box) {
    const Centring centring = centringOf(box.lt);
    const double inverseDmin = asReal(1.0 / in.dmin);
    const std::size_t slabCount = box.hTop >= box.hmin ? static_cast<std::size_t>(box.hTop - box.hmin + 1) : 0;
    std::vector<std::vector<Reflection>> slabs(slabCount);
    parallelRows(slabCount, in.threads, 1, [&](std::size_t begin, std::size_t end) {
        for (std::size_t slab = begin; slab < end; ++slab) {
            const int h = box.hmin + static_cast<int>(slab);
            std::vector<Reflection>& rows = slabs[slab];
            for (int k = box.kmin; k <= box.kTop; ++k)
                for (int l = box.lmin; l <= box.lTop; ++l) {
                    if (absent(h, k, l, in.filters, centring)) continue;
                    const Real g = reciprocalLength(model, h, k, l);
                    if (inverseDmin < g) continue;
                    Reflection r;
                    r.h = h;
                    r.k = k;
                    r.l = l;
                    r.s = g / 2.0;
                    rows.push_back(r);
                }
        }
    });
    return slabs;
}

// The slabs joined in h order, so the rows stand exactly as one loop leaves
// them; refused when they outgrow the table.
std::vector<Reflection> joinSlabs(std::vector<std::vector<Reflection>>& slabs, long long nest) {
    std::size_t total = 0;
    for (const auto& slab : slabs) total += slab.size();
    if (static_cast<long long>(total) > nest)
        throw LimitError("The reflection table of " + std::to_string(nest) +
                         " rows is too small for this cell (a very oblique centred cell); use a larger Dmin");
    std::vector<Reflection> rows;
    rows.reserve(total);
    for (auto& slab : slabs) {
        rows.insert(rows.end(), slab.begin(), slab.end());
        std::vector<Reflection>().swap(slab);
    }
    return rows;
}

// Sorts by increasing s in the order the selection sort leaves.
void sortByS(std::vector<Reflection>& rows) {
    std::vector<double> rank(rows.size());
    std::vector<bool> eligible(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rank[i] = rows[i].s;
        eligible[i] = rank[i] < kSortStart;
    }
    applyArrangement(rows, 0, selectionSortArrangement(rank, eligible));
}

// What the list shows after the indices: structure factors of the sites,
// card intensities of the JCPDS lines, or nothing (a bare list).
enum class ListKind { Bare, Sites, Cards };

Real magnitude(const Reflection& row) {
    return std::sqrt(static_cast<double>(row.a) * row.a + static_cast<double>(row.b) * row.b);
}

// Which columns of a row's line hold a value.
struct RowColumns {
    bool twoTheta = false;   // 2-theta is defined
    bool intensity = false;  // the list shows an intensity
};

// 2-theta and intensity of every row, and which of them the line shows.
// Rows are independent, so chunks of them go to all cores.
std::vector<RowColumns> applyIntensities(std::vector<Reflection>& rows, ListKind kind, RadiationKind radiation,
                                         const CrystalModel& model, const std::optional<JcpdsCalc>& cards,
                                         unsigned threads) {
    const double lambda = model.Rambda;
    const double vt = model.Vt;
    std::vector<RowColumns> columns(rows.size());
    parallelRows(rows.size(), threads, 512, [&](std::size_t begin, std::size_t end) {
        for (std::size_t n = begin; n < end; ++n) {
            Reflection& row = rows[n];
            const double s = row.s;
            const std::optional<BraggAngle> angle = braggAngle(s, lambda);
            row.tt = angle ? angle->twoTheta : Real(0);
            columns[n].twoTheta = angle.has_value();
            if (kind == ListKind::Sites) {
                const Real f = magnitude(row);
                if (radiation == RadiationKind::XRay && lambda != 0) {
                    if (const std::optional<Real> i = xrayIntensity(f, angle ? angle->theta : 0.0, vt)) {
                        row.i = *i;
                        columns[n].intensity = true;
                    }
                } else if (radiation == RadiationKind::Electron && s > 0) {
                    row.i = electronIntensity(f, s, vt);
                    columns[n].intensity = true;
                }
            } else if (kind == ListKind::Cards) {
                cards->apply(row);
                row.b = 0;
                row.i = magnitude(row);
                columns[n].intensity = true;
            }
        }
    });
    return columns;
}

// The list line of every row the list shows (all rows with sites, rows of
// positive card intensity with cards), in row order.
std::vector<std::string> listLines(const std::vector<Reflection>& rows, const std::vector<RowColumns>& columns,
                                   ListKind kind, RadiationKind radiation, int maxIndex, unsigned threads,
                                   const std::function<void(double)>& report) {
    std::vector<std::string> lines(rows.size());
    std::vector<char> shown(rows.size(), 0);
    std::atomic<std::size_t> linesDone{0};
    parallelRows(rows.size(), threads, 512, [&](std::size_t begin, std::size_t end) {
        ColumnTexts texts(maxIndex);
        for (std::size_t n = begin; n < end; ++n) {
            const Reflection& row = rows[n];
            std::string& line = lines[n];
            line.reserve(80);
            line += texts.index(row.h);
            line += texts.index(row.k);
            line += texts.index(row.l);
            line += texts.sdt(row, columns[n].twoTheta);
            line += texts.factor(row.a);
            line += texts.factor(row.b);
            line += texts.factor(magnitude(row));
            if (columns[n].intensity) {
                // Electron lists show I·2s, the intensity per unit of s.
                const bool perS = kind == ListKind::Sites && radiation == RadiationKind::Electron;
                line += texts.intensity(perS ? Real(2 * static_cast<double>(row.s) * row.i) : row.i);
            }
            shown[n] = row.i > 0 || kind == ListKind::Sites;
        }
        report(0.7 + 0.3 * static_cast<double>(linesDone += end - begin) / static_cast<double>(rows.size()));
    });
    std::size_t shownCount = 0;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        if (!shown[n]) continue;
        if (shownCount != n) lines[shownCount] = std::move(lines[n]);
        ++shownCount;
    }
    lines.resize(shownCount);
    return lines;
}

// The table holds the list and row 0, the scratch row; nothing reads beyond Nref.
ReflectionTable tableOf(const std::vector<Reflection>& rows) {
    ReflectionTable table;
    try {
        table.rows.reserve(rows.size() + 1);
        table.rows.push_back(Reflection{});
        table.rows.insert(table.rows.end(), rows.begin(), rows.end());
        table.bandHkl.assign(rows.size() + 1, {});
    } catch (const std::bad_alloc&) {
        throw LimitError("Not enough memory for a reflection table of " + std::to_string(rows.size()) +
                         " rows; use a larger Dmin");
    }
    return table;
}

}  // namespace

std::string noScatteringFactorText(const ReflectionListResult& r) {
    std::string text(kNoScatteringFactorMessage);
    if (r.missingScatteringFactor)
        text += "\nSite " + shownItem(r.missingSite) + ": the element \"" + shownItem(r.missingElement) +
                "\" is not in the scattering-factor table.";
    return text;
}

ReflectionListResult buildReflectionList(const ReflectionListInput& in, const CrystalModel& model,
                                         const AtomSites& sites, const UnitCellAtoms& cell, const JcpdsLines& jcpds,
                                         const ScatteringTable& AsfX) {
    const bool withSites = !sites.empty();
    const IndexBox box = checkedIndexBox(in, model, withSites);
    if (withSites)
        if (const auto fault = sitesFaultForDmin(sites, in.dmin)) throw LimitError("Overflow: " + *fault + ".");
    // Shares of the time: generation, structure factors, sort, lines.
    const auto report = [&](double share) {
        if (in.progress) in.progress(share);
    };

    std::vector<std::vector<Reflection>> slabs = generateSlabs(in, model, box);
    report(0.1);
    std::vector<Reflection> rows = joinSlabs(slabs, box.nest);
    const Int32 nref = static_cast<long long>(rows.size());

    // Structure factors depend on the row alone, so they are summed before
    // the sort, while Friedel mates still stand mirrored in generation order.
    bool asfError = false;
    if (withSites)
        structureFactorsOfRows(rows, 0, rows.size(), cell, AsfX, in.radiation, model.MMo, asfError, in.threads,
                               widestPhaseSum(), [&](std::size_t done, std::size_t all) {
                                   report(0.1 + 0.5 * static_cast<double>(done) / static_cast<double>(all));
                               });
    report(0.6);
    sortByS(rows);
    report(0.7);

    const ListKind kind = withSites ? ListKind::Sites : !jcpds.empty() ? ListKind::Cards : ListKind::Bare;
    std::optional<JcpdsCalc> cards;
    if (kind == ListKind::Cards) cards.emplace(model.Sg, jcpds);
    const std::vector<RowColumns> columns = applyIntensities(rows, kind, in.radiation, model, cards, in.threads);

    ReflectionListResult out;
    out.dmin = in.dmin;
    out.lt = box.lt;
    out.nest = box.nest;
    out.nrefdraw = in.nrefdraw;
    if (out.nrefdraw == 0) out.nrefdraw = nref;
    if (out.nrefdraw > nref) out.nrefdraw = nref;
    if (kind == ListKind::Bare) {
        report(1.0);  // a bare list has no lines
    } else {
        out.lines = listLines(rows, columns, kind, in.radiation, box.maxIndex(), in.threads, report);
    }
    out.table = tableOf(rows);
    out.nref = nref;
    if (asfError) {
        out.missingScatteringFactor = true;
        for (const CellAtom& atom : cell)
            if (!findAsfRecord(AsfX, atom.elem)) {
                out.missingSite = atom.name;
                out.missingElement = atom.elem;
                break;
            }
        out.lines.clear();
        out.nref = 0;
    }
    out.countText = plainText(out.nref);
    return out;
}

}  // namespace qx
