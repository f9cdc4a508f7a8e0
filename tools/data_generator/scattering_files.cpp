// "ASF-X.csv" and "ASF-E.csv": the four-Gaussian-plus-constant coefficients
// of International Tables Vol. C (1992), one record per element H ... Cf,
// each followed by its ions: symbol, a1, b1, a2, b2, a3, b3, a4, b4, c, Z.
// Neutral atoms come from gemmi; gemmi has no ions, so they come from the
// same table as CCP4 ships it (atomsf.lib), after checking that both sources
// agree on every neutral atom they share.

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gemmi/elem.hpp>
#include <gemmi/it92.hpp>

#include "generated_files.h"
#include "record_text.h"

namespace qxgen {
namespace {

constexpr int kLastElement = 98;  // Cf, the end of the table

struct Coefficients {
    std::array<double, 4> a{};
    std::array<double, 4> b{};
    double c = 0;
};

struct TableEntry {
    std::string id;  // "Fe", "Fe+2", "O-1", "Siv" ...
    int electrons = 0;
    Coefficients coef;
};

// atomsf.lib: comment lines start with "AD"; each entry is its identifier,
// then "weight electrons c", the four a, the four b, and anomalous terms.
// Its numbers went through single precision and were printed cut to six
// decimals (57.7997 stands as 57.799698); the table's own values have at
// most six significant digits, so rounding to six brings them back.
double tableValue(double printed) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", printed);
    return std::strtod(buf, nullptr);
}

std::vector<TableEntry> readAtomsf(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.starts_with("AD") || line.find_first_not_of(" \t") == std::string::npos) continue;
        lines.push_back(line);
    }
    if (lines.size() % 5 != 0) throw std::runtime_error(path + ": entries are not five lines each");
    std::vector<TableEntry> entries;
    for (std::size_t i = 0; i < lines.size(); i += 5) {
        TableEntry e;
        std::istringstream(lines[i]) >> e.id;
        double weight = 0;
        std::istringstream head(lines[i + 1]);
        head >> weight >> e.electrons >> e.coef.c;
        std::istringstream as(lines[i + 2]), bs(lines[i + 3]);
        for (int k = 0; k < 4; ++k) as >> e.coef.a[k];
        for (int k = 0; k < 4; ++k) bs >> e.coef.b[k];
        if (!head || !as || !bs) throw std::runtime_error(path + ": bad entry " + e.id);
        e.coef.c = tableValue(e.coef.c);
        for (int k = 0; k < 4; ++k) {
            e.coef.a[k] = tableValue(e.coef.a[k]);
            e.coef.b[k] = tableValue(e.coef.b[k]);
        }
        entries.push_back(e);
    }
    return entries;
}

// "Fe+2" -> element "Fe", charge +2; a neutral or valence entry gives 0.
struct IonName {
    std::string element;
    int charge = 0;
};

IonName splitIon(const std::string& id) {
    const auto pos = id.find_first_of("+-");
    if (pos == std::string::npos) return {id, 0};
    const int magnitude = std::stoi(id.substr(pos + 1));
    return {id.substr(0, pos), id[pos] == '+' ? magnitude : -magnitude};
}

// The symbol of International Tables and of CIF files: "Fe2+", "O1-".
std::string ionSymbol(const IonName& ion) {
    return ion.element + std::to_string(std::abs(ion.charge)) + (ion.charge > 0 ? "+" : "-");
}

Coefficients fromGemmi(int z) {
    const auto& g = gemmi::IT92<double>::get(static_cast<gemmi::El>(z));
    Coefficients c;
    for (int k = 0; k < 4; ++k) {
        c.a[k] = g.a(k);
        c.b[k] = g.b(k);
    }
    c.c = g.c();
    return c;
}

// The two sources agree on every neutral atom but one: atomsf.lib has
// c = 3.58224 for Tb where gemmi has 3.58324; gemmi's value is kept.
bool sameCoefficients(const std::string& symbol, const Coefficients& x, const Coefficients& y) {
    for (int k = 0; k < 4; ++k)
        if (x.a[k] != y.a[k] || x.b[k] != y.b[k]) return false;
    if (symbol == "Tb") return std::abs(x.c - y.c) < 0.0011;
    return x.c == y.c;
}

std::string record(const std::string& symbol, const Coefficients& c, int z) {
    std::vector<std::string> items{recordString(symbol)};
    for (int k = 0; k < 4; ++k) {
        items.push_back(recordNumber(c.a[k]));
        items.push_back(recordNumber(c.b[k]));
    }
    items.push_back(recordNumber(c.c));
    items.push_back(recordNumber(z));
    return recordLine(items);
}

}  // namespace

void addScatteringFiles(FileSet& files, const std::string& atomsfPath) {
    const std::vector<TableEntry> table = readAtomsf(atomsfPath);

    std::map<std::string, int> atomicNumber;
    for (int z = 1; z <= kLastElement; ++z) atomicNumber[gemmi::element_name(static_cast<gemmi::El>(z))] = z;

    // Ions by element in table order; the first entry of a name wins (the
    // file repeats a few neutral atoms at its end).
    std::map<int, std::vector<std::pair<std::string, Coefficients>>> ions;
    std::map<std::string, bool> seen;
    for (const TableEntry& e : table) {
        if (seen[e.id]) continue;
        seen[e.id] = true;
        const IonName ion = splitIon(e.id);
        const auto z = atomicNumber.find(ion.element);
        if (z == atomicNumber.end()) continue;  // "D", valence forms "Siv", "Cv"
        if (ion.charge == 0) {
            if (e.id == ion.element && !sameCoefficients(e.id, e.coef, fromGemmi(z->second)))
                throw std::runtime_error("gemmi and atomsf.lib differ for " + e.id);
            continue;
        }
        if (z->second - ion.charge != e.electrons)
            throw std::runtime_error("electron count of " + e.id + " does not match its charge");
        ions[z->second].emplace_back(ionSymbol(ion), e.coef);
    }

    std::string text;
    int records = 0;
    for (int z = 1; z <= kLastElement; ++z) {
        text += record(gemmi::element_name(static_cast<gemmi::El>(z)), fromGemmi(z), z);
        ++records;
        for (const auto& [symbol, coef] : ions[z]) {
            text += record(symbol, coef, z);
            ++records;
        }
    }
    if (records > 300) throw std::runtime_error("more than 300 scattering-factor records");
    files["Quolix/Asf/ASF-X.csv"] = text;
    // The electron table is loaded but never used for a calculation; it holds
    // the same coefficients (electron factors come from the X-ray ones).
    files["Quolix/Asf/ASF-E.csv"] = text;
}

}  // namespace qxgen
