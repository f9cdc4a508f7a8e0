/*
 * Tests three things: loading the atomic scattering-factor tables from CSV text, the single-atom
 * factor FatomCalc, and the structure-factor sums of FCalc and StructureFactors. Each table is
 * built by writing CSV text into a temporary documents folder and loading it back, which exercises
 * the loader's parsing, limits and error messages along with path resolution. Factors are checked
 * against handFactor, a double-precision reference, and the grouped sum is checked bit for bit
 * against an atom-by-atom loop. The last suite expands rock salt and silicon through AtomCcalc and
 * compares them with the closed-form structure factors of those lattices.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "crystal/metric.h"
#include "crystal/scattering_table.h"
#include "crystal/structure_factor.h"
#include "crystal/unit_cell.h"
#include "tests/crystal/operator_fixture.h"
#include "tests/support/crystal_fixtures.h"

namespace qx {
namespace {

// IT92 four-Gaussian coefficients: a1 b1 a2 b2 a3 b3 a4 b4 c, and Z.
struct Coefficients {
    const char* symbol;
    // v[2g] is a Gaussian amplitude and v[2g+1] is its exponent, with v[8] the constant, following
    // the order given above.
    double v[9];
    int Z;
};
const Coefficients kNa = {"Na", {4.7626, 3.2850, 3.1736, 8.8422, 1.2674, 0.3136, 1.1128, 129.424, 0.6760}, 11};
const Coefficients kCl = {"Cl", {11.4604, 0.0104, 7.1962, 1.1662, 6.2556, 18.5194, 1.6455, 47.7784, -9.5574}, 17};
const Coefficients kSi = {"Si", {6.2915, 2.4386, 3.0353, 32.3337, 1.9891, 0.6785, 1.5410, 81.6937, 1.1407}, 14};
const Coefficients kFe = {"Fe", {11.7695, 4.7611, 7.3573, 0.3072, 3.5222, 15.3535, 2.3045, 76.8805, 1.0369}, 26};

// Builds one record in the form the loader reads: the quoted symbol, nine numbers and Z,
// comma-separated and ending in CRLF. std::to_string prints six decimals, so 129.424 becomes
// 129.424000.
std::string csvLine(const Coefficients& c) {
    std::string s = std::string("\"") + c.symbol + "\"";
    for (double v : c.v) s += "," + std::to_string(v);
    return s + "," + std::to_string(c.Z) + "\r\n";
}

// The scattering factor by hand, in double.
double handFactor(const Coefficients& c, double s) {
    // Starts at the constant c and adds a·exp(−b·s²) for each of the four Gaussians. At s = 0
    // every exponential is 1, so the result is c plus the four amplitudes.
    double f = c.v[8];
    for (int g = 0; g < 4; ++g) f += c.v[2 * g] * std::exp(-c.v[2 * g + 1] * s * s);
    return f;
}

// The tests rely on the loaders resolving the returned path against the root passed with it, so
// both must name this one file.
std::string writeAsf(const test::TempDocuments& docs, const std::string& text, const std::string& name = "ASF-X.csv") {
    docs.write("Quolix/Asf/" + name, text);
    return "C:\\My Documents\\Quolix\\Asf\\" + name;
}

// The table is returned by value, so it stays usable after docs goes out of scope at the end of
// this function.
ScatteringTable tableOf(const std::string& text) {
    test::TempDocuments docs;
    return loadScatteringTable(writeAsf(docs, text), docs.root());
}

// ---- loading ----

TEST(ScatteringTable, ReadsRecordsInFileOrder) {
    // The two trailing blank lines must add no record.
    const ScatteringTable t = tableOf(csvLine(kNa) + csvLine(kCl) + "\r\n\r\n");
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].symbol, "Na");
    EXPECT_EQ(t[1].symbol, "Cl");
    // raw() exposes the stored 32-bit value, so an exact match with a float literal shows each
    // field was parsed to float precision.
    EXPECT_EQ(t[1].a[0].raw(), 11.4604f);
    EXPECT_EQ(t[1].b[3].raw(), 47.7784f);
    EXPECT_EQ(t[1].c.raw(), -9.5574f);
    EXPECT_EQ(static_cast<int>(t[1].Z), 17);
}

TEST(ScatteringTable, LoadsBothFiles) {
    test::TempDocuments docs;
    writeAsf(docs, csvLine(kNa) + csvLine(kCl));
    writeAsf(docs, csvLine(kFe), "ASF-E.csv");
    // Both files are read from the same root: ASF-X.csv into AsfX and ASF-E.csv into AsfE.
    const ScatteringTables t = loadScatteringTables(docs.root());
    EXPECT_EQ(t.AsfX.size(), 2u);
    ASSERT_EQ(t.AsfE.size(), 1u);
    EXPECT_EQ(t.AsfE[0].symbol, "Fe");
}

struct BadTableCase {
    const char* name;
    std::string text;
    std::string where;  // expected in the message
    friend std::ostream& operator<<(std::ostream& os, const BadTableCase& c) { return os << c.name; }
};

class BadScatteringTable : public testing::TestWithParam<BadTableCase> {};

// The loader must throw LimitError rather than return. The message must carry both the file name
// and the line at fault, which each case supplies in where.
TEST_P(BadScatteringTable, IsRefusedNamingFileAndLine) {
    test::TempDocuments docs;
    const std::string path = writeAsf(docs, GetParam().text);
    try {
        loadScatteringTable(path, docs.root());
        FAIL() << "accepted";
    } catch (const LimitError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("ASF-X.csv"), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().where), std::string::npos) << message;
    }
}

std::string manyRecords(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += csvLine(kNa);
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadScatteringTable,
    testing::Values(
        BadTableCase{"TenItems", csvLine(kNa) + "\"Cl\",1,2,3,4,5,6,7,8,9\r\n", "line 2"},
        BadTableCase{"TwelveItems", csvLine(kNa) + csvLine(kCl) + "\"Si\",1,2,3,4,5,6,7,8,9,14,3\r\n", "line 3"},
        BadTableCase{"WordForANumber", "\"Na\",4.7,x,3.1,8.8,1.2,0.3,1.1,129,0.67,11\r\n", "line 1"},
        BadTableCase{"MoreThan300Records", manyRecords(301), "line 301"}),
    [](const testing::TestParamInfo<BadTableCase>& i) { return std::string(i.param.name); });

TEST(ScatteringTable, ThreeHundredRecordsFit) { EXPECT_EQ(tableOf(manyRecords(300)).size(), 300u); }

TEST(ScatteringTable, MissingFileIsALimit) {
    test::TempDocuments docs;
    // Nothing is written, so loading the default X-ray path must throw rather than give an empty
    // table.
    EXPECT_THROW(loadScatteringTable(kAsfXPath, docs.root()), LimitError);
}

// ---- FatomCalc ----

TEST(FatomCalc, XRayAtZeroIsTheSumOfTheCoefficients) {
    const ScatteringTable t = tableOf(csvLine(kFe));
    bool error = false;
    // At s = 0 every Gaussian contributes its full amplitude, giving a1+a2+a3+a4+c.
    const double sum = 11.7695 + 7.3573 + 3.5222 + 2.3045 + 1.0369;
    EXPECT_NEAR(FatomCalc(t, "Fe", 0, RadiationKind::XRay, 1, error), sum, 1e-5);
    // Electrons at s = 0 keep the X-ray value, not the electron limit.
    EXPECT_NEAR(FatomCalc(t, "Fe", 0, RadiationKind::Electron, 2.931, error), sum, 1e-5);
    EXPECT_NEAR(FatomCalc(t, "Fe", 0.25, RadiationKind::XRay, 1, error), handFactor(kFe, 0.25), 1e-5);
    EXPECT_FALSE(error);
}

TEST(FatomCalc, MottBetheElectronFactor) {
    // An X-ray factor of exactly 10 at any s, Z = 26.
    const ScatteringTable t = tableOf("\"Xx\",0,0,0,0,0,0,0,0,10,26\r\n");
    bool error = false;
    // With fX = 10, Z = 26 and s = 0.25, (Z − fX)/s² = 16/0.0625 = 256, and the expected 6.127 is
    // 256 times a constant of about 0.02393. Doubling the last argument doubles the electron
    // factor, while the X-ray call returns the table's 10 unchanged.
    EXPECT_NEAR(FatomCalc(t, "Xx", 0.25, RadiationKind::Electron, 1, error), 6.127, 5e-4);
    EXPECT_NEAR(FatomCalc(t, "Xx", 0.25, RadiationKind::Electron, 2, error), 2 * 6.12710, 5e-4);
    EXPECT_EQ(FatomCalc(t, "Xx", 0.25, RadiationKind::XRay, 1, error).raw(), 10.0f);
    EXPECT_FALSE(error);
}

TEST(FatomCalc, MissingSymbolGivesZeroAndRaisesTheFlag) {
    const ScatteringTable t = tableOf(csvLine(kFe));
    bool error = false;
    // Lookup is case-sensitive, so "fe" misses "Fe", returns 0 and sets the flag.
    EXPECT_EQ(FatomCalc(t, "fe", 0.1, RadiationKind::XRay, 1, error).raw(), 0.0f);
    EXPECT_TRUE(error);
    // A later hit never clears it.
    EXPECT_GT(FatomCalc(t, "Fe", 0.1, RadiationKind::XRay, 1, error), 20.0);
    EXPECT_TRUE(error);

    bool emptyError = false;
    EXPECT_EQ(FatomCalc(ScatteringTable{}, "Fe", 0.1, RadiationKind::Electron, 1, emptyError).raw(), 0.0f);
    EXPECT_TRUE(emptyError);
}

TEST(FatomCalc, FirstRecordOfASymbolWins) {
    // There are two Fe records with zero Gaussians and constants 5 and 7. Lookup stops at the
    // first match, giving 5 at any s.
    const ScatteringTable t = tableOf("\"Fe\",0,0,0,0,0,0,0,0,5,26\r\n" + csvLine(kNa) + "\"Fe\",0,0,0,0,0,0,0,0,7,26\r\n");
    bool error = false;
    EXPECT_EQ(FatomCalc(t, "Fe", 0.3, RadiationKind::XRay, 1, error).raw(), 5.0f);
}

// ---- FCalc ----

Reflection rowOf(int h, int k, int l, double s) {
    // a and b start at 99 and −99 so a test can see whether FCalc wrote a row.
    Reflection r;
    r.h = h;
    r.k = k;
    r.l = l;
    r.s = s;
    r.a = 99;
    r.b = -99;
    return r;
}

TEST(FCalc, NoCellAtomsGiveZero) {
    const ScatteringTable t = tableOf(csvLine(kFe));
    ReflectionTable table;
    table.rows = {rowOf(1, 1, 1, 0.2), rowOf(2, 0, 0, 0.3)};
    bool error = false;
    // The second argument picks the 0-based row. Index 1 updates rows[1] only, and index 2 is past
    // the two rows, so it throws LimitError.
    FCalc(table, 1, UnitCellAtoms{}, t, RadiationKind::XRay, 1, error);
    EXPECT_EQ(table.rows[1].a.raw(), 0.0f);
    EXPECT_EQ(table.rows[1].b.raw(), 0.0f);
    EXPECT_EQ(table.rows[0].a.raw(), 99.0f);  // other rows untouched
    EXPECT_FALSE(error);
    EXPECT_THROW(FCalc(table, 2, UnitCellAtoms{}, t, RadiationKind::XRay, 1, error), LimitError);
}

CellAtom atom(const std::string& elem, double x, double y, double z, double occ = 1, double b = 0) {
    // The label is the element followed by 1. Occupancy defaults to 1 and b to 0, which makes the
    // temperature term exp(−b·s²) equal to 1.
    return CellAtom{elem + "1", elem, occ, {Real(x), Real(y), Real(z)}, b};
}

TEST(FCalc, CentrosymmetricPairHasAlmostNoImaginaryPart) {
    const ScatteringTable t = tableOf(csvLine(kFe));
    // The second atom sits at 1 − x of the first, so their sine terms cancel and their cosine
    // terms add. B ends near zero rather than at zero because of 32-bit rounding.
    const UnitCellAtoms cell = {atom("Fe", 0.13, 0.27, 0.41, 1, 0.4), atom("Fe", 0.87, 0.73, 0.59, 1, 0.4)};
    Reflection r = rowOf(3, 2, 1, 0.35);
    bool error = false;
    StructureFactors(cell, t, RadiationKind::XRay, 1).FCalc(r, error);
    EXPECT_GT(std::fabs(r.a), 1.0);
    EXPECT_LT(std::fabs(r.b), 1e-3);
}

TEST(FCalc, MissingElementRaisesTheFlagAndAddsNothing) {
    const ScatteringTable t = tableOf(csvLine(kFe));
    // Ghost is not in the table, so its factor is 0. Both sums must equal the Fe-only cell bit for
    // bit while the flag is set.
    const UnitCellAtoms withGhost = {atom("Fe", 0.1, 0.2, 0.3), atom("Ghost", 0.3, 0.3, 0.3)};
    const UnitCellAtoms alone = {atom("Fe", 0.1, 0.2, 0.3)};
    Reflection a = rowOf(1, 0, 2, 0.2), b = rowOf(1, 0, 2, 0.2);
    bool error = false, noError = false;
    StructureFactors(withGhost, t, RadiationKind::XRay, 1).FCalc(a, error);
    StructureFactors(alone, t, RadiationKind::XRay, 1).FCalc(b, noError);
    EXPECT_TRUE(error);
    EXPECT_FALSE(noError);
    EXPECT_EQ(a.a.raw(), b.a.raw());
    EXPECT_EQ(a.b.raw(), b.b.raw());
}

// The grouped calculation must give the very bits of the atom-by-atom sum.
TEST(FCalc, SameBitsAsTheAtomByAtomSum) {
    const ScatteringTable t = tableOf(csvLine(kFe) + csvLine(kSi) + csvLine(kNa));
    UnitCellAtoms cell;
    const char* elems[] = {"Fe", "Si", "Na", "Si"};
    // The 23 atoms cycle through Fe, Si, Na, Si, with occupancies from 0.25 to 0.91 and b from 0
    // to 0.4. Elements therefore repeat with differing weights and temperature factors.
    for (int j = 0; j < 23; ++j)
        cell.push_back(atom(elems[j % 4], 0.037 * j, std::fmod(0.61 * j, 1.0), std::fmod(0.29 * j + 0.05, 1.0),
                            0.25 + 0.03 * j, 0.1 * (j % 5)));
    for (RadiationKind kind : {RadiationKind::XRay, RadiationKind::Electron}) {
        StructureFactors sf(cell, t, kind, 1.194);
        for (int h = -2; h <= 3; ++h)
            for (int l = 0; l <= 4; ++l) {
                // k = 1 − h, and s runs from 0.05 at h = −2, l = 0 up to 0.44 at h = 3, l = 4, so
                // it never reaches 0.
                Reflection r = rowOf(h, 1 - h, l, 0.05 + 0.07 * (h + 2) + 0.01 * l);
                bool error = false;
                sf.FCalc(r, error);
                // The Real accumulators, the constant 6.28318 and the order w·cos(phi)·T + A are
                // all part of the expected bits. EXPECT_EQ on raw() allows no rounding difference,
                // so changing any of them here changes what is compared.
                Real A = 0, B = 0;
                for (const CellAtom& c : cell) {
                    const Real w = FatomCalc(t, c.elem, r.s, kind, 1.194, error) * c.occ;
                    const double phi = 6.28318 * (h * c.xyz[0] + (1 - h) * c.xyz[1] + l * c.xyz[2]);
                    const double T = std::exp(-c.b * r.s * r.s);
                    A = w * std::cos(phi) * T + A;
                    B = w * std::sin(phi) * T + B;
                }
                EXPECT_EQ(r.a.raw(), A.raw()) << h << " " << l;
                EXPECT_EQ(r.b.raw(), B.raw()) << h << " " << l;
                EXPECT_FALSE(error);
            }
    }
}

// ---- independent check on two real structures ----

struct StructureCase {
    const char* name;
    int h, k, l;
    friend std::ostream& operator<<(std::ostream& os, const StructureCase& c) {
        return os << c.name << " " << c.h << c.k << c.l;
    }
};

class RealStructures : public testing::TestWithParam<StructureCase> {
protected:
    // Cell atoms made by AtomCcalc from an operator file, metric by CellCalc:
    // the whole chain that the reflection list uses.
    static void expand(const test::TempDocuments& docs, const AtomSites& sites,
                       const std::vector<test::OperatorRow>& ops, double a, UnitCellAtoms& cell, CrystalModel& m) {
        // The file is always written as group 225 with an Fm-3m header. The symmetry comes only
        // from ops, and both results are returned through the references.
        const std::string path =
            test::writeOperatorFile(docs, "No225.dat", test::operatorFileText("CUBIC", "Fm-3m", ops));
        cell = AtomCcalc(sites, path, "abc", docs.root()).cell;
        m = test::cubicModel(a);
    }
};

// A site on the body diagonal.
AtomSite siteOf(const char* name, const char* elem, double x, double b) { return test::atomSite(name, elem, x, x, x, 1, b); }

TEST_P(RealStructures, SodiumChloride) {
    const int h = GetParam().h, k = GetParam().k, l = GetParam().l;
    test::TempDocuments docs;
    const ScatteringTable t = tableOf(csvLine(kNa) + csvLine(kCl));
    const double a = 5.6402, bNa = 1.1, bCl = 0.9;
    UnitCellAtoms cell;
    CrystalModel m;
    expand(docs, {siteOf("Na1", "Na", 0, bNa), siteOf("Cl1", "Cl", 0.5, bCl)},
           test::faceCentred({test::kIdentity, test::kInversion}), a, cell, m);
    // Face-centring gives four Na and four Cl. The inversion maps 0 and 1/2 onto themselves modulo
    // 1, so it adds no positions.
    ASSERT_EQ(cell.size(), 8u);

    // s is half the reciprocal length, 1/(2d). For a cubic cell this is √(h²+k²+l²)/(2a), e.g.
    // 2/(2·5.6402) ≈ 0.1773 for 200.
    Reflection r = rowOf(h, k, l, reciprocalLength(m, h, k, l) / 2);
    bool error = false;
    StructureFactors(cell, t, RadiationKind::XRay, 1).FCalc(r, error);

    // Rock salt: F = 4(fNa·TNa ± fCl·TCl) for unmixed indices (+ when h+k+l is
    // even), 0 for mixed ones.
    const double s = std::sqrt(double(h * h + k * k + l * l)) / (2 * a);
    // In C++, −1 % 2 is −1, but comparing with 0 still tests parity, so the negative cases stay
    // correct.
    const bool unmixed = (h % 2 == 0) == (k % 2 == 0) && (k % 2 == 0) == (l % 2 == 0);
    const double sign = ((h + k + l) % 2 == 0) ? 1 : -1;
    const double fNa = handFactor(kNa, s) * std::exp(-bNa * s * s);
    const double fCl = handFactor(kCl, s) * std::exp(-bCl * s * s);
    // For 111 the sum is odd, so F = 4(fNa − fCl); for 100 the indices are mixed, so F = 0.
    const double expected = unmixed ? 4 * (fNa + sign * fCl) : 0.0;
    EXPECT_NEAR(r.a, expected, 2e-3);
    EXPECT_NEAR(r.b, 0.0, 2e-3);
    EXPECT_FALSE(error);
}

TEST_P(RealStructures, Silicon) {
    const int h = GetParam().h, k = GetParam().k, l = GetParam().l;
    test::TempDocuments docs;
    const ScatteringTable t = tableOf(csvLine(kSi));
    const double a = 5.4309, b = 0.47;
    // Fd-3m, origin at -43m: the site at 0 and the centre-related one at 1/4,
    // plus a fourfold axis through the origin that only repeats atoms.
    const test::OperatorRow shiftedInversion = test::translated(test::kInversion, 0.25, 0.25, 0.25);
    // This is x' = −y, y' = x, z' = z with no translation. It fixes the origin site, so the cell
    // still holds 4 + 4 atoms.
    const test::OperatorRow fourfold = {0, -1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0};
    UnitCellAtoms cell;
    CrystalModel m;
    expand(docs, {siteOf("Si1", "Si", 0, b)}, test::faceCentred({test::kIdentity, fourfold, shiftedInversion}), a,
           cell, m);
    ASSERT_EQ(cell.size(), 8u);

    Reflection r = rowOf(h, k, l, reciprocalLength(m, h, k, l) / 2);
    bool error = false;
    StructureFactors(cell, t, RadiationKind::XRay, 1).FCalc(r, error);

    // Diamond: F = 4 f T (1 + exp(i·π/2·(h+k+l))) for unmixed indices, else 0.
    const double s = std::sqrt(double(h * h + k * k + l * l)) / (2 * a);
    const bool unmixed = (h % 2 == 0) == (k % 2 == 0) && (k % 2 == 0) == (l % 2 == 0);
    const double fT = handFactor(kSi, s) * std::exp(-b * s * s);
    // For 111 the phase is 3π/2, giving A = 4fT and B = −4fT. For 200 it is π, so both vanish; for
    // 220 it is 2π, so A = 8fT.
    const double quarter = 3.14159265358979 / 2 * (h + k + l);
    EXPECT_NEAR(r.a, unmixed ? 4 * fT * (1 + std::cos(quarter)) : 0.0, 2e-3);
    EXPECT_NEAR(r.b, unmixed ? 4 * fT * std::sin(quarter) : 0.0, 2e-3);
}

INSTANTIATE_TEST_SUITE_P(Reflections, RealStructures,
                         testing::Values(StructureCase{"odd", 1, 1, 1}, StructureCase{"even", 2, 0, 0},
                                         StructureCase{"even", 2, 2, 0}, StructureCase{"odd", 3, 1, 1},
                                         StructureCase{"even", 2, 2, 2}, StructureCase{"even", 4, 0, 0},
                                         StructureCase{"odd", 3, 3, 1}, StructureCase{"mixed", 1, 0, 0},
                                         StructureCase{"mixed", 2, 1, 0}, StructureCase{"negative", -1, 1, 1},
                                         StructureCase{"negative", 1, -3, -1}),
                         [](const testing::TestParamInfo<StructureCase>& i) {
                             // Test names allow only letters, digits and underscores, so a
                             // negative index is written as m plus its magnitude: 1, −3, −1
                             // becomes 1_m3_m1. Appending the indices also keeps repeated names
                             // such as even distinct.
                             auto idx = [](int v) { return v < 0 ? "m" + std::to_string(-v) : std::to_string(v); };
                             return std::string(i.param.name) + "_" + idx(i.param.h) + "_" + idx(i.param.k) + "_" +
                                    idx(i.param.l);
                         });

}  // namespace
}  // namespace qx
