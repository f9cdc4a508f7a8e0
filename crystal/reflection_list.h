#pragma once
// The reflection list of the current crystal: every plane (h k l)
// with d of at least Dmin inside the index box, after the chosen index
// ranges, the sheet-silicate filters and the centring absences, sorted by
// increasing s = 1/(2d), with 2-theta, structure factor and intensity for
// X-rays or electrons, or card intensities for a crystal given by JCPDS lines.
//
// The engine builds a fresh table and returns it with the list lines; the
// caller stores the result.  A limit (no valid cell, a Dmin too small for the
// table, more reflections than the table holds) raises LimitError before
// anything is returned, so the stored list stays as it was.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "crystal/crystal_model.h"
#include "crystal/crystal_tables.h"
#include "crystal/numbers.h"
#include "crystal/scattering_table.h"
#include "crystal/structure_factor.h"

namespace qx {

// The most rows (Nest) a reflection table may have: about 680 MB with the
// band table.  A Dmin that needs a larger index box is refused.
inline constexpr long long kMaxReflectionRows = 20'000'000;

// Smallest Dmin (Å) the list accepts: the sort needs every s = 1/(2d) below 1000.
inline constexpr double kSmallestDmin = 0.0005;

inline constexpr std::string_view kNoScatteringFactorMessage = "No Scattering factor table";
inline constexpr std::string_view kNoScatteringFactorTitle = "Error";
// The question the window repeats while Dmin is not positive.
inline constexpr std::string_view kDminPrompt = "Input D-value Minimum";
inline constexpr std::string_view kDminTitle = "D-value Minimum";

// The sheet-silicate filters Check4 ... Check9 (ticked = true).
struct SheetSilicateFilters {
    bool kMod3Zero = false;           // Check4 " k mod 3=0"
    bool hMinusKMod3Zero = false;     // Check5 "(h-k) mod 3=0"
    bool kMod3NonZero = false;        // Check6 "k mod 3<>0"
    bool hMinusKMod3NonZero = false;  // Check7 "(h-k) mod 3<>0"
    bool hMod3Zero = false;           // Check8 "h mod 3=0"
    bool hMod3NonZero = false;        // Check9 "h mod 3<>0"
};

// What the crystal data window's controls hold when "Calc" runs.
struct ReflectionListInput {
    Real dmin;                                      // from Text15; must be positive (see positiveDmin)
    bool minusH = false, minusK = false, minusL = false;  // Check1, Check2, Check3
    std::string fixedH, fixedK, fixedL;             // Text18, Text19, Text20 (empty: index free)
    SheetSilicateFilters filters;                   // Check4 ... Check9
    RadiationKind radiation = RadiationKind::XRay;  // Option1 "X-ray" / Option2 "Electron"
    std::string sgSymbol;                           // SgSymbol; its first character is the lattice letter
    Int32 nrefdraw;                                 // Nrefdraw before the run
    unsigned threads = 0;                           // threads to build with; 0: one per core
    // Called now and then with the share of the work done (0 to 1), from any
    // of the building threads.
    std::function<void(double)> progress;
};

struct ReflectionListResult {
    ReflectionTable table;           // rows and BandHkl 0..number of reflections, rows 1..nref the sorted list
    Int32 nref;                      // Nref (0 after a missing scattering factor)
    Int32 nrefdraw;                  // Nrefdraw
    Real dmin;                       // Dmin used
    std::string lt;                  // Lt
    long long nest = 0;              // Nest, the most rows the index box allows
    std::vector<std::string> lines;  // List2 rows (empty after a missing scattering factor)
    std::string countText;           // Label26
    bool missingScatteringFactor = false;  // show noScatteringFactorText, title kNoScatteringFactorTitle
    std::string missingSite, missingElement;  // the first cell atom whose element the table lacks
};

// The message of a missing scattering factor: kNoScatteringFactorMessage,
// then the site and the element symbol that the table lacks.
std::string noScatteringFactorText(const ReflectionListResult& r);

// The Dmin of a Text15 text when its leading number is positive (the window
// asks with its input box while this is empty).
std::optional<Real> positiveDmin(std::string_view text);

// The list in five steps: check the input and set the index box, generate
// the allowed (h k l), sum the structure factors, sort by s, then 2-theta
// and intensities (reflection_intensity.h) and the list lines.  The model
// supplies the metric (Ar, Br, Cr, their cosines, Vt), Rambda, MMo and Sg;
// sites decides between structure factors (sites given), JCPDS intensities
// (no sites, card lines given) and a bare list.
ReflectionListResult buildReflectionList(const ReflectionListInput& in, const CrystalModel& model,
                                         const AtomSites& sites, const UnitCellAtoms& cell, const JcpdsLines& jcpds,
                                         const ScatteringTable& AsfX);

}  // namespace qx
